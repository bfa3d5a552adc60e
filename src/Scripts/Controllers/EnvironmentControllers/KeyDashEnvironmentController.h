#pragma once
// The scene of the KeyDash race on the hero's side: the hero, its restriction wall, its lane and the text.
// One hero step (DoMove) moves the wall one step ahead, starts the hero toward it and drops one lane cube.

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Scripts/Controllers/EnvironmentControllers/EnvironmentController.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/UnitType.h"

namespace Engine {
class Label;
class Transform;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
}

namespace Assets::Scripts::Models {
class PersonRestrictionModel;
class KeyDashMapModel;
}  // namespace Assets::Scripts::Models

namespace Assets::Scripts::Controllers {

class PlayerKeyDashModelController;

class KeyDashEnvironmentController : public EnvironmentController,
                                     public Corvel::EventSystems::Publisher<Enum::LevelManagerEvents> {
public:
    // Authored
    PlayerKeyDashModelController* _playerModelController = nullptr;  // the hero
    Wordloom::InputSequence* _keyDashInputSequence = nullptr;         // the text, shown and hidden with the scene
    Engine::Transform* _startPosTransform = nullptr;
    Engine::Transform* _restrictionModelStartTransform = nullptr;
    Models::PersonRestrictionModel* _personRestrictionModel = nullptr;
    Engine::Label* _textLabel = nullptr;
    Models::KeyDashMapModel* _keyDashMapModel = nullptr;

    void EnableLevelEnviroment(bool isEnable) override;
    void EnableText(bool isEnable) override;
    [[nodiscard]] std::vector<Markable*> GetElements() override;

    // One hero step: the wall, the hero, one cube on the hero's lane.
    void DoMove();
    // The wall's extra step that lets the hero through the finish.
    void DoFinishMove();
    // The hero's finishing move.
    void DoFinishBattle();
    void DoMapMove();

    [[nodiscard]] PlayerKeyDashModelController* PlayerModel() const { return _playerModelController; }
    [[nodiscard]] Enum::UnitType Type() const { return _type; }
    void SetType(Enum::UnitType type) { _type = type; }

private:
    Enum::UnitType _type = Enum::UnitType::Player;
};

}  // namespace Assets::Scripts::Controllers
