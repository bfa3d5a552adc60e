#pragma once
// What the player sees while a simulated advertisement plays on the desktop: a card over the whole screen
// that says an advertisement would play here, with the seconds left until it ends (and the reward comes).

#include "Engine/Component.h"

namespace Engine {
class Canvas;
class DesktopAdsMediation;
class Label;
}  // namespace Engine

namespace App {

class SimulatedVideoCard final : public Engine::Component {
public:
    // Authored
    Engine::Canvas* canvas = nullptr;
    Engine::Label* countdown = nullptr;
    const Engine::DesktopAdsMediation* ads = nullptr;  // outlives the scene

    void Update() override;
    [[nodiscard]] bool IsShown() const;
};

}  // namespace App
