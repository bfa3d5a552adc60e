#pragma once
// Objects that belong to a running round and show only while it runs: the runners' name tags, the race
// standings of the top bar. They come with the round's setup and go when the player's round ends (finished,
// lost or closed), so none is left over the panels and the menu that follow. With `_onlyWithRacers` they show
// only in rounds whose setup names racers (the races), not in the rounds without standings.

#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Engine/Component.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Engine {
class GameObject;
class Label;
}

namespace App {

class RoundShown final : public Corvel::DI::InterfaceDependencyInjection<Assets::Scripts::Enum::LevelManagerEvents> {
public:
    // Authored
    std::vector<Engine::GameObject*> _objects;
    bool _onlyWithRacers = false;

    void Awake() override;
    void RequireUpdate(const Packer& args) override;

private:
    void Show(bool shown);
};

// The look of the round's count-down label over the world: its digits big, the hint or urge text that
// follows in the body size, so that a long hint keeps to a couple of lines above the heroes.
class CountdownLook final : public Engine::Component {
public:
    // Authored
    Engine::Label* _label = nullptr;
    float _digitSize = 96;
    float _textSize = 36;

    void LateUpdate() override;
};

}  // namespace App
