#pragma once
// The finish line of the KeyDash race: a trigger box that every lane crosses, placed at a distance
// proportional to the text's length.
//
// A body entering the box counts only when it carries one of this race's runners (a runner with a row in
// Portals; another mode's runner on the same layers is ignored): the hero (physics layer 6) once per round,
// raising PlayerFinishAction; a rival (layer 7) at every entry: its DoFinishAction, its DoFinishMove, then
// EnemyFinishAction.

#include "Engine/Signal.h"
#include "Scripts/Controllers/EndLevelControllers/EndLevelController.h"

namespace Engine {
class BoxCollider;
}

namespace Assets::Scripts::Controllers {

class KeyDashEndLevelController : public EndLevelController {
public:
    static constexpr int HeroLayer = 6;
    static constexpr int RivalLayer = 7;

    // Authored
    Engine::BoxCollider* _boxCollider = nullptr;  // the trigger box
    float _symbolWidthInWorld = 1;             // track length per character

    bool IsFinished = false;  // the hero has crossed this round
    Engine::Signal<> PlayerFinishAction;
    Engine::Signal<> EnemyFinishAction;

    // Shows or hides the finish place and clears IsFinished.
    void SetEnabled(bool isEnable) override;
    // Moves this object to the place point plus _symbolWidthInWorld per character along x.
    void SetEndLevelTriggerPos(int countOfLevelMessage);
    void EnableTrigger(bool isEnable);

    // A body's object entered the trigger box.
    void OnBodyEntered(Engine::GameObject& body);

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Assets::Scripts::Controllers
