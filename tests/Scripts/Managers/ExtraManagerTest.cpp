// The extra-state base: what each protocol step announces, the one package they share, and the record asked
// for at creation.
#include <gtest/gtest.h>

#include <vector>

#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "FrameDriver.h"
#include "Scripts/Managers/ExtraManager.h"

namespace {

using namespace Assets::Scripts;
using Enum::LevelManagerEvents;

// Adds nothing to ExtraManager, so whatever the tests observe is the base's own behaviour. A step
// called on it writes into the state's single package and announces it, while creation also asks
// for a player record on a separate callback channel.
class PlainState final : public Managers::ExtraManager {};

// Hears a state's announcements: the event, the package object and the record it carried.
class Listener final : public Corvel::DI::InterfaceDependencyInjection<LevelManagerEvents> {
public:
    // Event, record and round are copied at the moment of hearing because the next step reuses the
    // same package; the package pointer is kept only to compare identity.
    struct Heard {
        LevelManagerEvents event;
        const Packer* package;
        Data::PlayerData* record;
        Enum::RoundInfoEnum roundInfo;
    };
    std::vector<Heard> heard;
    void RequireUpdate(const Packer& args) override { heard.push_back({args.Event, &args, args.PlayerData, args.RoundInfo}); }
};

// Answers the question asked at creation, and logs each event it is asked with so a test can prove
// that later steps do not ask again.
class RecordAnswer final : public Corvel::DI::CallbackDependencyInjection<LevelManagerEvents, Engine::Component*, Data::PlayerData*> {
public:
    Data::PlayerData* record = nullptr;
    std::vector<LevelManagerEvents> asked;
    Data::PlayerData* RequireUpdate(const Packer& args) override {
        asked.push_back(args.Event);
        return record;
    }
};

struct StateFixture {
    TestSupport::FrameDriver driver;
    PlainState* state = nullptr;
    Listener* listener = nullptr;
    RecordAnswer* answer = nullptr;
    Data::PlayerData record;

    // Without an answer the callback channel has no subscriber, and answer stays null, so tests
    // passing false must not touch it.
    explicit StateFixture(bool withAnswer) {
        auto& go = driver.scene->CreateObject("State");
        state = &go.AddComponent<PlainState>();
        listener = &driver.scene->CreateObject("Panel").AddComponent<Listener>();
        // Both listeners get their invoker before Boot below, so the wiring is complete when the
        // scene starts.
        listener->_invokers = {Engine::Ref<Engine::Component>(state)};
        if (withAnswer) {
            answer = &driver.scene->CreateObject("Receiver").AddComponent<RecordAnswer>();
            answer->_invokers = {Engine::Ref<Engine::Component>(state)};
            answer->record = &record;
        }
        driver.scene->Boot();
    }
};

TEST(ExtraManager, EachStepAnnouncesItsEventOnOnePackageThatKeepsItsFields) {
    StateFixture f(true);
    f.state->CreateLevel();
    f.state->SendGameData(Enum::RoundInfoEnum::LastBattleRound, 3, Enum::LevelManagerEnum::KeyDash);
    f.state->InitLevel();
    f.state->StartLevel();
    f.state->CloseLevel();

    // Asserted rather than expected, because the loop below indexes four entries and would read
    // past the end of a shorter list.
    ASSERT_EQ(f.listener->heard.size(), 4u);  // SendGameData announces nothing
    const LevelManagerEvents expected[] = {LevelManagerEvents::OnStateCreated, LevelManagerEvents::OnSetupStateLoaded,
                                           LevelManagerEvents::OnStartStateLoaded, LevelManagerEvents::OnCloseStateLoaded};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f.listener->heard[i].event, expected[i]) << i;
        // The same address in all four entries shows that no step builds a package of its own.
        EXPECT_EQ(f.listener->heard[i].package, &f.state->ManagerPackage()) << i;
        // The record written at creation is still in the package at the close.
        EXPECT_EQ(f.listener->heard[i].record, &f.record) << i;
        // The base ignores SendGameData's arguments.
        EXPECT_EQ(f.listener->heard[i].roundInfo, Enum::RoundInfoEnum{}) << i;
    }
    // Four steps announced, but only the creation asked for a record.
    EXPECT_EQ(f.answer->asked, std::vector<LevelManagerEvents>{LevelManagerEvents::OnStateCreated});
    EXPECT_EQ(f.state->PlayerData(), &f.record);
}

TEST(ExtraManager, WithoutAnAnswerTheCreationCarriesNoRecord) {
    StateFixture f(false);
    f.state->CreateLevel();
    ASSERT_EQ(f.listener->heard.size(), 1u);
    EXPECT_EQ(f.listener->heard[0].event, LevelManagerEvents::OnStateCreated);
    EXPECT_EQ(f.listener->heard[0].record, nullptr);
    EXPECT_EQ(f.state->PlayerData(), nullptr);
}

TEST(ExtraManager, AStepWithNoListenerGoesOnQuietly) {
    TestSupport::FrameDriver driver;
    auto& state = driver.scene->CreateObject("State").AddComponent<PlainState>();
    driver.scene->Boot();
    state.CreateLevel();
    state.InitLevel();
    state.StartLevel();
    state.CloseLevel();
    // The package still receives its event with nobody subscribed, so the last step, the close, is
    // what remains in it.
    EXPECT_EQ(state.ManagerPackage().Event, LevelManagerEvents::OnCloseStateLoaded);
}

}  // namespace
