/*
 * Sets up two event-driven effects as data, each a component whose invokers name the object it
 * listens to and whose bucket ties one event key to one effect. The chip's mover listens to the
 * tower's environment controller, the cheer to the level manager. Both hang under the round's
 * root.
 */
#include "App/TowerFeedback.h"

#include "App/SceneDressing.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Scripts/Controllers/EnvironmentControllers/TowerTypeEnvironmentController.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/MechanicsEvents.h"
#include "Scripts/Helpers/Feedbacks/FeedbackService.h"
#include "Scripts/Helpers/ObjectServices/ObjectMover.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"

namespace App {

namespace Enum = Assets::Scripts::Enum;
namespace ObjectServices = Assets::Scripts::Helpers::ObjectServices;
namespace Feedbacks = Assets::Scripts::Helpers::Feedbacks;

Engine::GameObject& PlaceTowerBlockChip(Engine::Scene& scene, Engine::GameObject& root,
                                        Assets::Scripts::Controllers::TowerTypeEnvironmentController& tower,
                                        Engine::Transform& hero, Engine::Material* blocks) {
    constexpr float kChip = 0.3f;  // a block's height: a cube broken off its edge
    Engine::GameObject& chip =
        Piece(scene, &root.transform(), "TowerTypeBlockChip", Engine::PrimitiveShape::Box, {}, {kChip, kChip, kChip}, blocks, 0).gameObject();
    chip.SetActive(false);
    auto& landing = scene.CreateObject("TowerTypeBlockChipLanding", &root.transform());
    // Local to the root, so the spot follows when the whole round is moved. The box is centred on
    // its position, so a height of 0.3 / 2 = 0.15 rests its lower face on the ground.
    landing.transform().SetLocalPosition({2.2f, kChip / 2, 1.2f});  // on the ground, clear of the tower and the bubbles' rise

    auto& mover = scene.CreateObject("TowerTypeBlockChipMover", &root.transform()).AddComponent<ObjectServices::MechanicsObjectMover>();
    mover._invokers = {Engine::Ref<Engine::Component>(&tower)};
    ObjectServices::MechanicsObjectMoverBucket jump;
    jump.SetKey(Enum::MechanicsEvents::OnObstacleDestroyed);
    jump.Object = &chip.transform();
    jump.ActivateOnStart = true;
    jump.DeactivateOnFinish = true;
    // The hero's live transform, not a copied position: the hero goes down as blocks are smashed,
    // and a fixed point would stay at the old height.
    jump.StartTransform = &hero;
    jump.FinishTransfrom = &landing.transform();
    jump.Movement = Corvel::Services::MovementType::Jump;
    jump.JumpForce = 1.5f;
    jump.Duration = 0.6f;
    // The bucket is copied here, so fields set on jump after this line would not reach the mover.
    mover._serviceLibrary.Content().push_back(jump);
    return chip;
}

void PlaceTowerHeroCheer(Engine::Scene& scene, Engine::GameObject& root, Assets::Scripts::Managers::TowerTypeLevelManager& mode,
                         Engine::Animator& hero) {
    auto& cheer = scene.CreateObject("TowerTypeHeroCheer", &root.transform()).AddComponent<Feedbacks::FeedbackAnimatorService>();
    cheer._invokers = {Engine::Ref<Engine::Component>(&mode)};
    cheer._animator = &hero;
    Feedbacks::FeedbackAnimationBucket win;
    // Keyed to the win state alone, so other level events do not start this cheer.
    win.SetKey(Enum::LevelManagerEvents::OnWinStateLoaded);
    // The name has to match one that the hero's animator controller knows.
    win.FeedbackNames = {"Victory"};
    cheer._serviceLibrary.Content().push_back(win);
}

}  // namespace App
