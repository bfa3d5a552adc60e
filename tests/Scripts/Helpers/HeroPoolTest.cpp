// The hero pool and the receiver of the player's hero: which model each request gets, what the pool announces,
// and what a hero looks like once taken back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Animation/Animator.h"
#include "FrameDriver.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"
#include "Scripts/Helpers/PoolServices/PersonReceivers.h"
#include "Scripts/Models/InterchangeablePair.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
using namespace Assets::Scripts::Helpers::PoolServices;
using Enum::LevelManagerEvents;
using Enum::PersonType;

// Asks the pool directly, as the lobby and the shop preview do.
class Asker final : public Corvel::Services::PoolAdapter<LevelManagerEvents, PoolEvents, Engine::Component*, Engine::Transform*> {
public:
    // This asker uses the transform that Ask returns, so it does nothing with the announcements
    // its base class delivers.
    void RequireUpdate(const Announcement&) override {}
    // Builds a fresh request and hands back the pool's answer as it is; the tests read nullptr as
    // "nothing handed out". The default hero lets a random request be made without naming one.
    Engine::Transform* Get(PoolEvents event, PersonType hero = PersonType::Vorrik,
                           Enum::RotationType rotation = Enum::RotationType::None) {
        Request r;
        r.Event = event;
        r.Person = hero;
        r.RotationType = rotation;
        return Ask(r);
    }
};

// Hears what the pool hands out.
class HandOutLog final : public Corvel::DI::InterfaceDependencyInjection<PoolEvents, Engine::Transform*> {
public:
    // Both lists grow in the same call, so entry i of each describes the same hand-out.
    std::vector<std::pair<PoolEvents, Enum::RotationType>> heard;
    std::vector<Engine::Transform*> senders;
    void RequireUpdate(const Packer& args) override {
        heard.emplace_back(args.Event, args.RotationType);
        senders.push_back(args.Sender);
    }
};

// Plays the level state that the receiver listens to. The record travels as a plain pointer and
// may be null, which one test uses to announce a state without player data.
class State final : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    void Announce(LevelManagerEvents event, Assets::Scripts::Data::PlayerData* record) {
        Packer p;
        p.Event = event;
        p.PlayerData = record;
        RaiseOnTriggered(p);
    }
};

// Holds a pool of four models and one asker. Members are built in the order declared, so the
// driver has to stay first: scene, holder, pool and asker are all references into its scene. Each
// test adds its own wiring and then calls Boot itself.
struct HeroPoolFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    // Controllers are compared by address, so two separate objects are enough to tell a hero
    // wearing the stage's controller from one with the default.
    Engine::AnimatorController defaultController, stageController;
    Engine::GameObject& holder = scene.CreateObject("Heroes");
    PersonPool& pool = holder.AddComponent<PersonPool>();
    Asker& asker = scene.CreateObject("Asker").AddComponent<Asker>();
    std::vector<Engine::Transform*> models;  // Vorrik, Vorrik's extra, Farmer, Chef

    HeroPoolFixture() {
        // No test moves a hero to this place, so a hero found at the holder's position after
        // clearing was really put back there.
        holder.transform().SetPosition({0, -50, 0});
        pool._pool = &holder.transform();
        pool._defaultAnimatorController = &defaultController;
        pool._invokers = {&asker};
        for (const char* name : {"Vorrik", "VorrikExtra", "Farmer", "Chef"}) {
            auto& model = scene.CreateObject(name, &holder.transform());
            model.AddComponent<Engine::Animator>().controller = &defaultController;
            // Differs from the {1, 1, 1} that the clearing test sets, so a restored scale is
            // visible. 4.5 is exact in a float, which lets the test compare with plain equality.
            model.transform().SetLocalScale({4.5f, 4.5f, 4.5f});
            model.SetActive(false);
            models.push_back(&model.transform());
        }
        // Only Vorrik has an extra, so a second request for the same hero can be told from a
        // fallback to another one. Amogus gets no entry, which the test of unserved requests
        // relies on.
        Author(PersonType::Vorrik, models[0], {models[1]});
        Author(PersonType::Farmer, models[2]);
        Author(PersonType::Chef, models[3]);
    }
    void Author(PersonType hero, Engine::Transform* own, std::vector<Engine::Transform*> extras = {}) {
        HumanBucket bucket;
        bucket.SetKey(hero);
        bucket.PoolObject = own;
        for (auto* e : extras) bucket.ExtraObjects.emplace_back(e);
        pool._poolLibrary.Content().push_back(bucket);
    }
};

TEST_F(HeroPoolFixture, ThreeRequestsForOneHeroGetItsModelThenItsExtraThenAnyFreeModel) {
    scene.Boot();
    EXPECT_EQ(asker.Get(PoolEvents::OnObjectRequired), models[0]);
    EXPECT_EQ(asker.Get(PoolEvents::OnObjectRequired), models[1]);
    // Vorrik's own model and his extra are both out, so only Farmer and Chef are left. Either is
    // accepted, as the test does not fix which free model the pool picks.
    Engine::Transform* third = asker.Get(PoolEvents::OnObjectRequired);
    EXPECT_TRUE(third == models[2] || third == models[3]);
    for (auto* m : {models[0], models[1], third}) {
        EXPECT_TRUE(m->gameObject().activeSelf());
        EXPECT_TRUE(pool.IsInUse(m));
    }
    EXPECT_EQ(pool.InUse().size(), 3u);
}

TEST_F(HeroPoolFixture, ClearingPutsEveryHeroBackInactiveUnderTheHolderWithTheDefaults) {
    scene.Boot();
    auto& elsewhere = scene.CreateObject("Stand").transform();
    // Takes three of the four models and alters all that clearing has to undo: parent, position,
    // scale and controller. The checks below run over all four, so they also hold for the one that
    // was never handed out.
    for (int i = 0; i < 3; ++i) {
        Engine::Transform* hero = asker.Get(PoolEvents::OnRandomElementRequired);
        ASSERT_NE(hero, nullptr);
        hero->SetParent(&elsewhere);
        hero->SetPosition({3.0f * i, 1, 2});
        hero->SetLocalScale({1, 1, 1});
        hero->gameObject().GetComponent<Engine::Animator>()->SetController(&stageController);
    }
    // Here nullptr is no refusal: clearing hands nothing out, and its effect is read from the pool
    // and the models.
    EXPECT_EQ(asker.Get(PoolEvents::OnPoolIndexCleared), nullptr);
    EXPECT_TRUE(pool.InUse().empty());
    for (auto* m : models) {
        EXPECT_FALSE(m->gameObject().activeSelf()) << m->gameObject().name;
        EXPECT_EQ(m->parent(), &holder.transform());
        EXPECT_EQ(m->position(), holder.transform().position());
        EXPECT_EQ(m->localScale(), (Engine::Vector3{4.5f, 4.5f, 4.5f}));
        EXPECT_EQ(m->gameObject().GetComponent<Engine::Animator>()->controller, &defaultController);
    }
    // Free again: the next requests are served from the whole holder.
    EXPECT_EQ(asker.Get(PoolEvents::OnObjectRequired, PersonType::Farmer), models[2]);
}

TEST_F(HeroPoolFixture, RequestsThePoolDoesNotServeAreAnsweredWithNothing) {
    scene.Boot();
    EXPECT_EQ(asker.Get(PoolEvents::OnObjectRequired, PersonType::Amogus), nullptr);  // no entry for the hero
    // These two events yield no transform, and the empty list afterwards shows that they took no
    // hero either.
    EXPECT_EQ(asker.Get(PoolEvents::OnObjectReturned), nullptr);
    EXPECT_EQ(asker.Get(PoolEvents::OnRotationRequired), nullptr);
    EXPECT_TRUE(pool.InUse().empty());
    // Four random requests use up the four models. Chef does have an entry, yet is refused below
    // as well, since neither its own model nor any other is free.
    for (int i = 0; i < 4; ++i) ASSERT_NE(asker.Get(PoolEvents::OnRandomElementRequired), nullptr);
    EXPECT_EQ(asker.Get(PoolEvents::OnRandomElementRequired), nullptr);  // all out
    EXPECT_EQ(asker.Get(PoolEvents::OnObjectRequired, PersonType::Chef), nullptr);
}

TEST_F(HeroPoolFixture, EachHandOutIsAnnouncedWithTheRequestsEventAndRotation) {
    auto& log = scene.CreateObject("Rotator").AddComponent<HandOutLog>();
    log._invokers = {&pool};
    scene.Boot();
    Engine::Transform* random = asker.Get(PoolEvents::OnRandomElementRequired, PersonType::Vorrik, Enum::RotationType::Both);
    Engine::Transform* chef = asker.Get(PoolEvents::OnObjectRequired, PersonType::Chef, Enum::RotationType::Horizontal);
    (void)asker.Get(PoolEvents::OnObjectRequired, PersonType::Amogus);  // nothing handed out, nothing announced
    using P = std::pair<PoolEvents, Enum::RotationType>;
    // Three requests give two announcements, in the order of the requests; the rotation arrives as
    // the asker sent it.
    EXPECT_EQ(log.heard, (std::vector<P>{{PoolEvents::OnRandomElementRequired, Enum::RotationType::Both},
                                         {PoolEvents::OnObjectRequired, Enum::RotationType::Horizontal}}));
    // The announced sender is the very transform the asker got back, so a listener can act on the
    // hero itself.
    EXPECT_EQ(log.senders, (std::vector<Engine::Transform*>{random, chef}));
}

TEST_F(HeroPoolFixture, AHeroDestroyedWhileHandedOutIsSkippedWhenTheOthersComeBack) {
    scene.Boot();
    Engine::Transform* farmer = asker.Get(PoolEvents::OnObjectRequired, PersonType::Farmer);
    Engine::Transform* chef = asker.Get(PoolEvents::OnObjectRequired, PersonType::Chef);
    scene.Destroy(farmer->gameObject());
    // The step lets the destruction go through before the pool is cleared. The farmer pointer must
    // not be followed from here on; only chef is still read.
    driver.Step();
    (void)asker.Get(PoolEvents::OnPoolIndexCleared);
    EXPECT_FALSE(chef->gameObject().activeSelf());
    EXPECT_TRUE(pool.InUse().empty());
}

// Adds the receiver between the level state and the pool: State announces to the receiver, which
// asks the pool for one hero per spot. The base fixture is built first, so the pool already exists
// here.
struct ReceiverFixture : HeroPoolFixture {
    State& state = scene.CreateObject("State").AddComponent<State>();
    PersonReceiver& receiver = scene.CreateObject("Receiver").AddComponent<PersonReceiver>();
    Engine::Transform& spotA = scene.CreateObject("SpotA").transform();
    Engine::Transform& spotB = scene.CreateObject("SpotB").transform();
    Assets::Scripts::Data::PlayerData record;

    ReceiverFixture() {
        // Appended to the list the base fixture filled, since assigning a new list would cut the
        // asker off from the pool.
        pool._invokers.emplace_back(&receiver);
        receiver._invokers = {&state};
        receiver._conditions = {&spotA, &spotB};
        // Added to each spot's position: spotA at {1, 0, 5} puts its hero at {1, 0.5, 5}.
        receiver._offset = {0, 0.5f, 0};
        receiver._animatorController = &stageController;
        spotA.SetPosition({1, 0, 5});
        spotB.SetPosition({-1, 0, 5});
        // Both spots ask for this hero, so the first gets models[0] and the second the extra,
        // models[1].
        record.ActualSkin = PersonType::Vorrik;
    }
};

TEST_F(ReceiverFixture, TheChosenHeroIsPlacedAtEachPointAndAllReturnOnClose) {
    receiver._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
    receiver._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
    scene.Boot();
    state.Announce(LevelManagerEvents::OnSetupStateLoaded, &record);
    ASSERT_EQ(pool.InUse().size(), 2u);
    EXPECT_EQ(models[0]->position(), (Engine::Vector3{1, 0.5f, 5}));
    EXPECT_EQ(models[1]->position(), (Engine::Vector3{-1, 0.5f, 5}));
    // A placed hero has left the holder and hangs under no parent; closing puts it back.
    EXPECT_EQ(models[0]->parent(), nullptr);
    EXPECT_EQ(models[0]->gameObject().GetComponent<Engine::Animator>()->controller, &stageController);
    state.Announce(LevelManagerEvents::OnCloseStateLoaded, &record);
    EXPECT_TRUE(pool.InUse().empty());
    EXPECT_EQ(models[0]->parent(), &holder.transform());
}

TEST_F(ReceiverFixture, AnEventInBothListsPlacesTheHeroesAndThenReturnsThemAll) {
    receiver._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
    receiver._closingEvents = {LevelManagerEvents::OnSetupStateLoaded};
    auto& log = scene.CreateObject("Rotator").AddComponent<HandOutLog>();
    log._invokers = {&pool};
    scene.Boot();
    state.Announce(LevelManagerEvents::OnSetupStateLoaded, &record);
    // The pool ends up empty, so the two hand-outs heard are the only trace that the heroes were
    // placed before they were returned.
    EXPECT_EQ(log.heard.size(), 2u);
    EXPECT_TRUE(pool.InUse().empty());
    EXPECT_FALSE(models[0]->gameObject().activeSelf());
}

TEST_F(ReceiverFixture, WithoutARecordOrAPoolNothingIsPlaced) {
    receiver._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
    scene.Boot();
    // The event is listed, but without a record there is no chosen hero to ask for.
    state.Announce(LevelManagerEvents::OnSetupStateLoaded, nullptr);
    EXPECT_TRUE(pool.InUse().empty());
    // Now the record is there and the pool is switched off, so the receiver's requests bring no
    // hero.
    pool.SetEnabled(false);
    state.Announce(LevelManagerEvents::OnSetupStateLoaded, &record);
    EXPECT_TRUE(pool.InUse().empty());
    state.Announce(LevelManagerEvents::OnStartStateLoaded, &record);  // not listed
    EXPECT_TRUE(pool.InUse().empty());
}

TEST(InterchangeablePair, ExactlyOneOfTheTwoIsShown) {
    TestSupport::FrameDriver driver;
    auto& a = driver.scene->CreateObject("a");
    auto& b = driver.scene->CreateObject("b");
    Assets::Scripts::Models::InterchangeablePair pair(&a, &b);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    // Construction shows the first object; false swaps to the second.
    pair.Switch(false);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
