// The controller receiver: which hero each slot's rule asks for, where the hero goes, and which slots are
// skipped; the transition hero's flying move.

#include <gtest/gtest.h>

#include <set>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Animation/Animator.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/PlayerConrollers/HeroControllers.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Helpers/PoolServices/ControllablePersonReceiver.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
using namespace Assets::Scripts::Helpers::PoolServices;
using Assets::Scripts::Controllers::MainMenuPlayerController;
using Assets::Scripts::Controllers::TransitionPlayerController;
using Enum::LevelManagerEvents;
using Enum::PersonType;
using Enum::SkinProperty;

// Plays the game mode that announces level events. The receiver takes from the packet the record,
// for the chosen hero, and the list of persons, for the definite slots.
class State final : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    Assets::Scripts::Data::PlayerData* record = nullptr;
    std::vector<PersonType> persons;
    // The packet is filled at the moment of the call, so a test may change record or persons up to
    // the announcement.
    void Announce(LevelManagerEvents event) {
        Packer p;
        p.Event = event;
        p.PlayerData = record;
        p.Persons = persons;
        RaiseOnTriggered(p);
    }
};

// Links three parts into a chain: the state announces an event, the receiver works out a hero for
// each slot, and the pool hands over the model. The members are initialised from top to bottom,
// and the order matters because the scene comes from the driver and the pool from the holder
// object.
struct ControllableFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    Engine::AnimatorController idle, runner;
    Assets::Scripts::Data::PlayerData record;
    Engine::GameObject& holder = scene.CreateObject("Heroes");
    PersonPool& pool = holder.AddComponent<PersonPool>();
    State& state = scene.CreateObject("Mode").AddComponent<State>();
    ControllablePersonReceiver& receiver = scene.CreateObject("Receiver").AddComponent<ControllablePersonReceiver>();
    std::map<PersonType, Engine::Transform*> models;

    ControllableFixture() {
        idle.states.push_back({"Idle", 1, true, "idle"});
        // This controller differs from the pool's default one, so finding it on a hero proves that
        // the slot's animator was applied. It also has the Flying state that the transition hero
        // plays.
        runner.states.push_back({"Move Blend Tree", 1, true, "run"});
        runner.states.push_back({"Flying", 1, true, "fly"});
        pool._pool = &holder.transform();
        pool._defaultAnimatorController = &idle;
        pool._invokers = {&receiver};
        receiver._invokers = {&state};
        receiver._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
        receiver._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
        for (PersonType hero : {PersonType::Vorrik, PersonType::Farmer, PersonType::Chef, PersonType::Cop}) {
            // The models begin as hidden children of the holder, which is also the pool's root. A
            // returned hero can therefore be recognised by its parent.
            auto& model = scene.CreateObject(std::string(Enum::NameOf(hero)), &holder.transform());
            model.AddComponent<Engine::Animator>().controller = &idle;
            model.SetActive(false);
            models[hero] = &model.transform();
            HumanBucket bucket;
            bucket.SetKey(hero);
            bucket.PoolObject = &model.transform();
            pool._poolLibrary.Content().push_back(bucket);
        }
        // Cop is the hero an Actual slot must receive, unless a test takes the record away.
        record.ActualSkin = PersonType::Cop;
        state.record = &record;
    }
    // A controller with its start point at `at`.
    template <class T = MainMenuPlayerController>
    T& Slot(SkinProperty property, std::vector<PersonType> persons = {}, int index = 0, Engine::Vector3 at = {}) {
        auto& controller = scene.CreateObject("Controller").AddComponent<T>();
        auto& start = scene.CreateObject("Start").transform();
        start.SetPosition(at);
        // A turn of 90 degrees makes a copied rotation distinguishable from the default one.
        start.SetEulerAngles({0, 90, 0});
        controller._startPlayerTransformPos = &start;
        ControllerAnimatorPair pair;
        pair._personController = &controller;
        pair._animatorController = &runner;
        pair.Property = property;
        pair.Person = std::move(persons);
        pair.SkinIndex = index;
        // Slots are served from this list, so a test adds them before it announces the setup
        // event.
        receiver._conditions.push_back(pair);
        return controller;
    }
    Engine::Transform* HeroOf(const Assets::Scripts::Controllers::PlayerModelController& c) {
        // Returns the hero only when it is the controller's single child. With none, or with two
        // after a doubled delivery, the result is null, so a test expecting a certain model fails
        // in both cases.
        return c.transform().childCount() > 1 ? nullptr : (c.transform().childCount() == 1 ? c.transform().GetChild(0) : nullptr);
    }
};

TEST_F(ControllableFixture, EachRulePicksItsHeroAndTheControllerGetsItsAnimator) {
    auto& actual = Slot(SkinProperty::Actual, {}, 0, {1, 0, 0});
    auto& custom = Slot(SkinProperty::Custom, {PersonType::Farmer, PersonType::Chef});
    // The index points into the persons the state announces: 1 in {Farmer, Vorrik} is Vorrik. The
    // Custom slot above has its own list and gets the first entry, Farmer.
    auto& definite = Slot(SkinProperty::Definite, {}, 1);
    state.persons = {PersonType::Farmer, PersonType::Vorrik};
    scene.Boot();
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_EQ(HeroOf(actual), models[PersonType::Cop]);
    EXPECT_EQ(HeroOf(custom), models[PersonType::Farmer]);
    EXPECT_EQ(HeroOf(definite), models[PersonType::Vorrik]);
    Engine::Transform* cop = models[PersonType::Cop];
    EXPECT_EQ(cop->position(), (Engine::Vector3{1, 0, 0}));
    EXPECT_NEAR(cop->eulerAngles().y, 90.0f, 1e-3f);
    auto* animator = cop->gameObject().GetComponent<Engine::Animator>();
    EXPECT_EQ(actual._playerAnimator, animator);
    EXPECT_EQ(animator->controller, &runner);
    state.Announce(LevelManagerEvents::OnCloseStateLoaded);
    // After closing, no hero may remain in use, and the model must hang under the pool's holder
    // again instead of under the controller.
    EXPECT_TRUE(pool.InUse().empty());
    EXPECT_EQ(cop->parent(), &holder.transform());
}

TEST_F(ControllableFixture, RandomRulesDrawFromTheirCandidates) {
    auto& between = Slot(SkinProperty::RandomBetween, {PersonType::Farmer, PersonType::Chef});
    auto& any = Slot(SkinProperty::Random);
    scene.Boot();
    std::set<PersonType> drawn;
    // Repeats the draw until both candidates have almost surely appeared: with even, independent
    // draws, one of them would be missing after 30 rounds about twice in a billion runs.
    for (int i = 0; i < 30; ++i) {
        state.Announce(LevelManagerEvents::OnSetupStateLoaded);
        Engine::Transform* hero = HeroOf(between);
        ASSERT_TRUE(hero == models[PersonType::Farmer] || hero == models[PersonType::Chef]);
        drawn.insert(hero == models[PersonType::Farmer] ? PersonType::Farmer : PersonType::Chef);
        EXPECT_NE(HeroOf(any), nullptr);
        // Closing gives both heroes back, so the next round draws from a full pool and the
        // controller never holds two.
        state.Announce(LevelManagerEvents::OnCloseStateLoaded);
    }
    EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(ControllableFixture, SlotsWhoseRuleCannotBeFollowedAreSkipped) {
    state.persons = {PersonType::Farmer};
    // The list has one person, so the only valid index is 0 and index 1 is just past the end.
    auto& pastTheList = Slot(SkinProperty::Definite, {}, 1);  // SkinIndex equals the list's count
    auto& emptyCustom = Slot(SkinProperty::Custom);
    auto& emptyBetween = Slot(SkinProperty::RandomBetween);
    auto& actual = Slot(SkinProperty::Actual);
    state.record = nullptr;  // no record: the chosen hero is unknown
    scene.Boot();
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);
    // A skipped slot gets neither a model nor an animator, and the pool must not have lent a hero
    // that nobody received.
    for (auto* c : {&pastTheList, &emptyCustom, &emptyBetween, &actual}) {
        EXPECT_EQ(HeroOf(*c), nullptr);
        EXPECT_EQ(c->_playerAnimator, nullptr);
    }
    EXPECT_TRUE(pool.InUse().empty());
}

TEST_F(ControllableFixture, TheTransitionHeroFliesOnTheAnimatorItWasHanded) {
    auto& hero = Slot<TransitionPlayerController>(SkinProperty::Actual);
    scene.Boot();
    // The move is asked for before any hero was delivered, so there is no animator yet. The call
    // must simply do nothing.
    hero.DoMove();  // nothing handed yet: nothing to play
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);
    // Called through the interface, to show that the override is reached that way as well as on
    // the class itself.
    Assets::Scripts::Controllers::ITransitionHero& asTransition = hero;
    asTransition.DoMove();
    ASSERT_NE(hero._playerAnimator, nullptr);
    EXPECT_EQ(hero._playerAnimator->calls().back(), "Play:Flying");
}

}  // namespace
