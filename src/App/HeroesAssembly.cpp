#include <string>

#include "App/GameServices.h"
#include "App/SceneDressing.h"
#include "App/StageAssembly.h"
#include "Engine/Animation/Animator.h"
#include "Scripts/Helpers/ObjectServices/ObjectMover.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Scripts/Enum/EnumNames.h"
#include "Scripts/Helpers/DataServices/StageContent.h"
#include "Scripts/Controllers/PlayerConrollers/HeroControllers.h"
#include "Scripts/Helpers/PoolServices/ControllablePersonReceiver.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"

namespace App {

namespace {

using namespace Assets::Scripts;

// The hero models' animations. The entry state is where a hero rests: "Idle" on a stand, "Move Blend Tree" in a
// round (the window blends idle and run by the "MoveBlend" number). Every trigger the modes fire has a state
// of the same name; short moves go back to rest once played, falls and the finish hold their last pose.
std::unique_ptr<Engine::AnimatorController> HeroController(std::string name, const std::string& rest,
                                                           const std::string& restMotion) {
    auto controller = std::make_unique<Engine::AnimatorController>();
    controller->name = std::move(name);
    using Condition = Engine::AnimatorTransition::Condition;
    controller->states.push_back({rest, 1.0f, true, restMotion});
    controller->states.push_back({"Flying", 1.0f, true, "fly"});
    struct Move {
        const char* state;
        const char* motion;
        float duration;
        bool backToRest;
    };
    constexpr Move kMoves[] = {
        {"Punch", "punch", 0.6f, true},      {"Jump", "jump", 0.8f, true},        {"Hitted", "hit", 0.5f, true},
        {"Catch", "punch", 0.6f, true},      {"JumpAttack", "jump", 0.7f, true},  {"FallPunch", "punch", 0.6f, true},
        {"FallFlat", "fall", 0.8f, false},   {"FallDown", "fall", 0.8f, false},   {"FinishJump", "jump", 0.8f, false},
        {"Victory", "jump", 1.0f, false},
    };
    for (const Move& move : kMoves) {
        controller->states.push_back({move.state, move.duration, std::string(move.state) == "Victory", move.motion});
        controller->transitions.push_back({"", move.state, Condition::Trigger, move.state});
        if (move.backToRest) controller->transitions.push_back({move.state, rest, Condition::ExitTime, ""});
    }
    return controller;
}

// A hero's picture in the model's own units: the pool gives every model its scale (4.5), so a hero stands
// 2 world units tall, a little less than a race lane is wide.
constexpr float kHeroSize = 2.0f / 4.5f;

// Where the chosen hero stands on the main menu and between rounds: apart from the tracks and the lobby.
constexpr Engine::Vector3 kMenuStage{0, 0, -30};
constexpr Engine::Vector3 kTransitionStage{0, 0, -45};
constexpr float kTransitionDrop = 6;  // how high above its spot the between-rounds hero comes from

// A screen's hero: a controller at `at` whose start point is its own place, filled with the chosen hero by a
// receiver that places on the state's set-up and gives every hero back when the state closes.
template <class TController>
TController& ScreenHero(Engine::Scene& scene, const std::string& name, Engine::Vector3 at, Engine::AnimatorController* states,
                        Helpers::PoolServices::ControllablePersonReceiver*& receiverOut, Engine::Transform*& stageOut) {
    auto& stageObject = scene.CreateObject(name + "Stage");
    stageObject.transform().SetPosition(at);
    stageOut = &stageObject.transform();
    auto& hero = scene.CreateObject(name + "Hero", &stageObject.transform()).AddComponent<TController>();
    hero._startPlayerTransformPos = &scene.CreateObject(name + "HeroSpot", &stageObject.transform()).transform();
    auto& receiver = scene.CreateObject(name + "HeroReceiver").AddComponent<Helpers::PoolServices::ControllablePersonReceiver>();
    receiver._invokingEvents = {Enum::LevelManagerEvents::OnSetupStateLoaded};
    receiver._closingEvents = {Enum::LevelManagerEvents::OnCloseStateLoaded};
    Helpers::PoolServices::ControllerAnimatorPair slot;
    slot._personController = &hero;
    slot._animatorController = states;
    slot.Property = Enum::SkinProperty::Actual;
    receiver._conditions.push_back(slot);
    receiverOut = &receiver;
    return hero;
}

}  // namespace

void EnsureHeroControllers(GameServices& services) {
    if (!services.heroStandController) services.heroStandController = HeroController("Hero.Stand", "Idle", "idle");
    if (!services.heroRunnerController)
        services.heroRunnerController = HeroController("Hero.Runner", "Move Blend Tree", "run");
}

StageObjects AssembleHeroes(Engine::Scene& scene, GameServices& services) {
    namespace DataServices = Helpers::DataServices;
    EnsureHeroControllers(services);
    const std::vector<DataServices::HeroLook> looks = DataServices::LoadHeroLooks(services.assetsDir / "HeroLooks.json");

    StageObjects stage;
    auto& holder = scene.CreateObject("Heroes");
    holder.transform().SetPosition({0, -100, 0});  // out of every camera's sight
    stage.heroHolder = &holder.transform();
    auto& pool = holder.AddComponent<Helpers::PoolServices::PersonPool>();
    pool._pool = &holder.transform();
    pool._defaultAnimatorController = services.heroStandController.get();
    stage.personPool = &pool;

    for (const DataServices::HeroLook& look : looks) {
        auto& model = scene.CreateObject("Hero." + std::string(Enum::NameOf(look.Hero)), &holder.transform());
        model.transform().SetLocalScale(pool._defaultScale);
        auto& body = model.AddComponent<Engine::SpriteRenderer>();
        body.sprite = {look.Emoji, {128, 128}};  // in its own colours: a tint would darken the picture
        body.size = {kHeroSize, kHeroSize};
        body.pivot = {0.5f, 0};  // stands on its feet
        auto& accessoryObject = scene.CreateObject("Accessory", &model.transform());
        // In front of the body, up right.
        accessoryObject.transform().SetLocalPosition({0.3f * kHeroSize, 0.8f * kHeroSize, -0.01f});
        auto& accessory = accessoryObject.AddComponent<Engine::SpriteRenderer>();
        accessory.sprite = {look.Accessory, {64, 64}};
        accessory.size = {0.45f * kHeroSize, 0.45f * kHeroSize};
        accessory.sortingOrder = body.sortingOrder + 1;
        // The hero's tint goes to the soft round shadow it stands on, which tells heroes of one picture apart.
        auto& shadowObject = scene.CreateObject("Shadow", &model.transform());
        shadowObject.transform().SetLocalPosition({0, 0.01f * kHeroSize, 0});
        shadowObject.transform().SetLocalScale({0.75f * kHeroSize, 0.005f * kHeroSize, 0.5f * kHeroSize});
        auto& shadow = shadowObject.AddComponent<Engine::MeshRenderer>();
        shadow.shape = Engine::PrimitiveShape::Cylinder;
        shadow.color = {look.Tint.r * 0.7f, look.Tint.g * 0.7f, look.Tint.b * 0.7f, 0.6f};
        shadow.sortingOrder = kOnTrackOrder;
        model.AddComponent<Engine::Animator>().controller = services.heroStandController.get();
        model.SetActive(false);

        Helpers::PoolServices::HumanBucket bucket;
        bucket.SetKey(look.Hero);
        bucket.Name = std::string(Enum::NameOf(look.Hero));
        bucket.PoolObject = &model.transform();
        pool._poolLibrary.Content().push_back(std::move(bucket));
    }

    stage.menuHero = &ScreenHero<Controllers::MainMenuPlayerController>(scene, "Menu", kMenuStage, services.heroStandController.get(),
                                                                        stage.menuReceiver, stage.menuStage);
    stage.transitionHero = &ScreenHero<Controllers::TransitionPlayerController>(
        scene, "Transition", kTransitionStage, services.heroStandController.get(), stage.transitionReceiver, stage.transitionStage);
    // Between rounds the hero comes flying ("Flying" plays as the transition starts): down from the sky onto
    // its spot in its first second.
    auto& sky = scene.CreateObject("TransitionHeroSky", stage.transitionStage);
    sky.transform().SetLocalPosition({0, kTransitionDrop, 0});
    auto& entrance = scene.CreateObject("TransitionEntrance").AddComponent<Helpers::ObjectServices::ObjectMover>();
    Helpers::ObjectServices::ObjectMoverBucket drop;
    drop.SetKey(Enum::LevelManagerEvents::OnStartStateLoaded);
    drop.Object = &stage.transitionHero->transform();
    drop.StartTransform = &sky.transform();
    drop.FinishTransfrom = stage.transitionHero->_startPlayerTransformPos;
    drop.Duration = 1.0f;
    entrance._serviceLibrary.Content().push_back(drop);
    stage.transitionEntrance = &entrance;
    return stage;
}

}  // namespace App
