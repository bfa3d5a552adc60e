/*
 * Polls the advertising on each update and mirrors its state onto the canvas, so nothing has to
 * tell the card when a video starts or ends.
 */
#include "App/SimulatedVideoCard.h"

#include <cmath>
#include <string>

#include "Engine/Platform/DesktopAdsMediation.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"

namespace App {

void SimulatedVideoCard::Update() {
    const bool playing = ads && ads->showing() != Engine::DesktopAdsMediation::Showing::None;
    if (canvas && canvas->enabled() != playing) canvas->SetEnabled(playing);
    // Rounded up: 4.2 seconds left reads 5.
    if (playing && countdown) countdown->SetText(std::to_string(static_cast<int>(std::ceil(ads->SecondsLeft()))));
}

bool SimulatedVideoCard::IsShown() const { return canvas && canvas->enabled(); }

}  // namespace App
