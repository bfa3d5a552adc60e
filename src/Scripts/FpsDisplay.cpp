/*
 * Each frame copies three rates from the FpsCounter found in Awake to their labels; without a
 * counter, Update leaves the labels alone.
 */
#include "Scripts/FpsDisplay.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/UI/Label.h"
#include "Scripts/FpsCounter.h"

FpsDisplay::FpsDisplay() {
    for (int i = 0; i < 100; ++i)
        _stringsFrom00To99[static_cast<std::size_t>(i)] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
}

void FpsDisplay::Awake() {
    _fpsCounter = gameObject().GetComponent<FpsCounter>();
    if (!_fpsCounter) Engine::Log::Error("FpsDisplay: no FpsCounter on object " + gameObject().name);
}

void FpsDisplay::Update() {
    if (!_fpsCounter) return;
    Display(_averageLabel, _fpsCounter->AverageFPS());
    Display(_highestLabel, _fpsCounter->HighestPFS());
    Display(_lowestLabel, _fpsCounter->LowersFPS());
}

// The text stops at 99 but the colour follows the real rate: 144 shows 99 and still reaches a
// threshold of 120. Thresholds belong in order from highest to lowest; below them all, the old
// colour stays.
void FpsDisplay::Display(Engine::Label* label, int fps) const {
    if (!label) return;
    label->SetText(_stringsFrom00To99[static_cast<std::size_t>(std::clamp(fps, 0, 99))]);
    for (const FPSColor& threshold : _fpsColors) {
        if (fps >= threshold.MinFPS) {
            label->color = threshold.Color;
            return;
        }
    }
}
