// The simulated lobby on a fake clock: the count's timeline, the stands filling up, the start that follows the
// count (once, whatever the player taps), and what closing and reopening the lobby do.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Data/SO/SOLibs/NameFieldLibraries.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"
#include "Scripts/LobbyRivalStand.h"
#include "Scripts/LobbySimulator.h"
#include "Scripts/Managers/ExtraStates.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Data = Assets::Scripts::Data;
using Assets::Scripts::LobbyRivalStand;
using Assets::Scripts::LobbySimulator;
using Assets::Scripts::Controllers::LobbyPanelBucket;
using Assets::Scripts::Controllers::LobbyUIPanelController;
using Assets::Scripts::Helpers::PoolServices::HumanBucket;
using Assets::Scripts::Helpers::PoolServices::PersonPool;
using Assets::Scripts::Managers::FakeLobbyManager;
using Enum::LevelManagerEvents;
using Enum::LobbyPanelType;
using Enum::PersonType;

// Answers the lobby's request for the player's record with whatever `record` points to, ignoring
// the packet. The pointer is not owned; it stays null until the fixture sets it.
class RecordAnswer final
    : public Corvel::DI::CallbackDependencyInjection<LevelManagerEvents, Engine::Component*, Data::PlayerData*> {
public:
    Data::PlayerData* record = nullptr;
    Data::PlayerData* RequireUpdate(const Packer&) override { return record; }
};

// Builds the lobby scene in its member initializers, which run in declaration order: `scene` needs
// `driver`, `pool` needs `heroes`, and the panel's children need `panelObject`. Moving a member
// above one it uses would read an unbound reference.
struct LobbyFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    Data::PlayerData record;
    Data::CountryLibrary flags;
    Engine::AnimatorController idle;

    FakeLobbyManager& lobby = scene.CreateObject("Lobby").AddComponent<FakeLobbyManager>();
    RecordAnswer& answer = scene.CreateObject("Answer").AddComponent<RecordAnswer>();
    Engine::GameObject& heroes = scene.CreateObject("Heroes");
    PersonPool& pool = heroes.AddComponent<PersonPool>();
    LobbySimulator& simulator = scene.CreateObject("Simulator").AddComponent<LobbySimulator>();
    Engine::Camera& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
    Engine::Label& count = scene.CreateObject("Count").AddComponent<Engine::Label>();
    Engine::Label& finalCount = scene.CreateObject("FinalCount").AddComponent<Engine::Label>();
    Engine::GameObject& panelObject = scene.CreateObject("LobbyPanel");
    LobbyUIPanelController& panel = panelObject.AddComponent<LobbyUIPanelController>();
    Engine::Button& startButton = scene.CreateObject("Start", &panelObject.transform()).AddComponent<Engine::Button>();
    Engine::GameObject& preparing = scene.CreateObject("Preparing", &panelObject.transform());
    Engine::GameObject& startInner = scene.CreateObject("StartGame", &panelObject.transform());
    Engine::Transform& playerSpot = scene.CreateObject("PlayerSpot").transform();
    std::vector<LobbyRivalStand*> stands;
    std::vector<Engine::Transform*> models;
    int started = 0;
    Engine::Subscription startSub;

    // Wires everything but does not boot, so a test can still change a field before calling Boot.
    // `heroCount` is how many heroes the pool can lend: six leave spares after the player and
    // three rivals, three do not.
    explicit LobbyFixture(int heroCount = 6) {
        camera.gameObject().tag = std::string(Engine::Camera::kMainCameraTag);
        camera.transform().SetPosition({0, 3, -10});
        record.ActualSkin = PersonType::Vorrik;
        answer.record = &record;
        answer._invokers = {&lobby};

        pool._pool = &heroes.transform();
        pool._defaultAnimatorController = &idle;
        pool._invokers = {&simulator};
        for (int i = 0; i < heroCount; ++i) {
            auto& model = scene.CreateObject("Hero" + std::to_string(i), &heroes.transform());
            model.AddComponent<Engine::SpriteRenderer>();
            model.SetActive(false);
            models.push_back(&model.transform());
            HumanBucket bucket;
            // The key is the loop index, so `models[i]` is the hero whose PersonType has the value
            // i. The tests count on this when they take `models[0]` for the record's hero.
            bucket.SetKey(static_cast<PersonType>(i));
            bucket.PoolObject = &model.transform();
            pool._poolLibrary.Content().push_back(bucket);
        }
        for (auto country : {Enum::CountryType::Japan, Enum::CountryType::Pirates}) {
            Data::CountryBucket flag;
            flag.SetKey(country);
            flag.CountrySprite.name = country == Enum::CountryType::Japan ? "flag-jp" : "flag-pirates";
            flags.Content().push_back(flag);
        }
        for (int i = 0; i < 3; ++i) {
            auto& standObject = scene.CreateObject("Stand" + std::to_string(i));
            auto& stand = standObject.AddComponent<LobbyRivalStand>();
            auto& flagObject = scene.CreateObject("Flag", &standObject.transform());
            stand.CountrySprite = &flagObject.AddComponent<Engine::SpriteRenderer>();
            stand.CountrySprite->SetEnabled(false);
            stand.SpawnPoint = &scene.CreateObject("Spawn", &standObject.transform()).transform();
            // The stands sit at x = -3, 0 and 3 with z = 4. The spots differ from each other and
            // from the player's at the origin, so a hero's position alone tells where it was
            // placed.
            standObject.transform().SetPosition({-3.0f + 3.0f * i, 0, 4});
            standObject.SetActive(false);
            stands.push_back(&stand);
        }
        playerSpot.SetPosition({0, 0, 0});

        panel._panelCanvas = &panelObject.AddComponent<Engine::Canvas>();
        panel._startGameButton = &startButton;
        for (auto [type, object] : {std::pair{LobbyPanelType::Preparing, &preparing}, std::pair{LobbyPanelType::StartGame, &startInner}}) {
            LobbyPanelBucket bucket;
            bucket.SetKey(type);
            bucket.Panel = object;
            panel._panelLibrary.Content().push_back(bucket);
        }
        // Counts each start the panel announces, whether it comes from a tap or from the
        // simulator, so a doubled start shows as 2.
        startSub = panel.StartGameAction.Connect([this] { ++started; });

        // This link and the two above form the chain the tests rely on: the lobby drives the
        // simulator, the simulator asks the pool for heroes, and the answer component serves the
        // lobby.
        simulator._invokers = {&lobby};
        simulator._playerSpawnTransform = &playerSpot;
        simulator._countryLibrary = &flags;
        simulator._lobbyCanvas = &panel;
        simulator._playersCountText = &count;
        simulator._playersFinalCountText = &finalCount;
        simulator._stands = stands;
    }

    // CreateLevel runs once here, after the scene has booted. OpenLobby leaves it out because a
    // test may open the same lobby again after closing it.
    void Boot() {
        scene.Boot();
        lobby.CreateLevel();
    }
    // What the game manager does when the lobby state is visited.
    void OpenLobby() {
        // The panel is open and on Preparing before the level starts, so the later switch to
        // StartGame is the simulator's doing. No frame is stepped here, which lets tests check
        // what is set at once, such as "0/100".
        panel.OpenPanel();
        panel.OpenInnerPanel(LobbyPanelType::Preparing);
        lobby.InitLevel();
        lobby.StartLevel();
    }
    // Steps whole frames until the lobby has been open `seconds` (measured from `since`).
    void StepTo(double seconds, double since = 0) {
        while (scene.time().TimeSinceStart() < since + seconds - 1e-9) driver.Step();
    }
    int ShownStands() const {
        int n = 0;
        for (auto* s : stands) n += s->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LobbyFixture, TheCountRunsFromZeroToAHundredInTenSecondsAndStartsTheGameTwoSecondsLater) {
    Boot();
    OpenLobby();
    EXPECT_EQ(count.text(), "0/100");
    StepTo(0.05);
    EXPECT_EQ(count.text(), "0/100");
    StepTo(5.0);
    EXPECT_EQ(count.text(), "50/100");
    StepTo(9.85);
    EXPECT_EQ(count.text(), "98/100");
    StepTo(9.9);
    EXPECT_EQ(count.text(), "99/100");
    EXPECT_EQ(finalCount.text(), "");
    EXPECT_TRUE(simulator.IsCounting());
    StepTo(10.0);
    EXPECT_EQ(finalCount.text(), "100");
    EXPECT_TRUE(startInner.activeSelf());
    EXPECT_FALSE(preparing.activeSelf());
    EXPECT_FALSE(simulator.IsCounting());
    // Checking just before and at 12 s pins the two-second delay from both sides; the later check
    // at 15 s shows that the start does not repeat.
    StepTo(11.95);
    EXPECT_EQ(started, 0);
    StepTo(12.0);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(panel.IsOpen());
    StepTo(15.0);
    EXPECT_EQ(started, 1);
}

TEST_F(LobbyFixture, TheTimelineHoldsAtAFrameRateThatDoesNotDivideTheInterval) {
    Boot();
    OpenLobby();
    // At 45 frames a second 0.1 s is 4.5 frames. A timer that dropped the remainder would tick
    // every 5 frames, about 0.111 s, and show only 89 at 9.9 s, so the leftover time has to carry
    // over.
    const float step = 1.0f / 45.0f;
    while (scene.time().TimeSinceStart() < 9.9 - 1e-9) driver.Step(1, step);
    EXPECT_EQ(count.text(), "99/100");
    while (scene.time().TimeSinceStart() < 11.97) driver.Step(1, step);
    EXPECT_EQ(started, 0);
    while (scene.time().TimeSinceStart() < 12.0 + step) driver.Step(1, step);
    EXPECT_EQ(started, 1);
}

TEST_F(LobbyFixture, ATapAfterTheCountStartsTheGameOnceAndTheLobbyStopsOnClose) {
    // The game manager closes the lobby state when the game starts.
    auto closeOnStart = panel.StartGameAction.Connect([this] { lobby.CloseLevel(); });
    Boot();
    OpenLobby();
    // 10.5 s lies between the end of the count at 10 s and the simulator's own start at 12 s, so
    // the tap is the first start.
    StepTo(10.5);
    ASSERT_TRUE(startButton.Click());
    EXPECT_EQ(started, 1);
    (void)startButton.Click();  // a second tap
    EXPECT_EQ(started, 1);
    // Runs past 12 s, where the automatic start would have come. Closing the level from inside the
    // start callback must have cancelled it, hidden the stands and returned the player's hero as
    // well.
    StepTo(14.0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ShownStands(), 0);
    EXPECT_TRUE(pool.InUse().empty());
}

// Nothing calls CloseLevel here, so the simulator is still running and presses start at 12 s on a
// panel that the tap has already closed.
TEST_F(LobbyFixture, WithNobodyClosingTheLobbyTheClosedPanelStillRefusesASecondStart) {
    Boot();
    OpenLobby();
    StepTo(10.5);
    ASSERT_TRUE(startButton.Click());
    StepTo(13.0);  // the simulator's own press comes at 12 s
    EXPECT_EQ(started, 1);
    // Calls the handler directly, without the button, so the refusal has to come from the panel's
    // own state and not from the button being unclickable.
    panel.StartGameOnClick();
    EXPECT_EQ(started, 1);
}

TEST_F(LobbyFixture, ThePlayersHeroFacesTheCameraAndRivalsFillTheStandsWithFlags) {
    Boot();
    OpenLobby();
    ASSERT_EQ(pool.InUse().size(), 1u);
    Engine::Transform* player = models[0];  // Vorrik, the record's hero
    EXPECT_TRUE(pool.IsInUse(player));
    EXPECT_EQ(player->position(), playerSpot.position());
    Engine::Vector3 toCamera = camera.transform().position() - player->position();
    // The camera stands 3 units up, and the hero should turn towards it without tilting. With y
    // dropped, (0, 3, -10) becomes (0, 0, -10), so the expected forward is (0, 0, -1).
    toCamera.y = 0;
    EXPECT_NEAR(Engine::Vector3::Dot(player->forward(), toCamera.Normalized()), 1.0f, 1e-4f);
    EXPECT_NEAR(player->forward().y, 0.0f, 1e-4f);

    EXPECT_EQ(ShownStands(), 0);
    StepTo(10.0);
    EXPECT_EQ(ShownStands(), 3);
    // One hero for the player and one for each of the three stands.
    EXPECT_EQ(pool.InUse().size(), 4u);
    for (auto* stand : stands) {
        EXPECT_TRUE(stand->CountrySprite->IsVisible());
        const auto& flag = stand->CountrySprite->sprite.name;
        EXPECT_TRUE(flag == "flag-jp" || flag == "flag-pirates") << flag;
    }
    // Compares each borrowed hero with each spawn point. The player's hero matches none of them,
    // so the total of three comes from rivals alone.
    int onStands = 0;
    for (auto& ref : pool.InUse())
        for (auto* stand : stands)
            onStands += ref.Get()->position() == stand->SpawnPoint->position() ? 1 : 0;
    EXPECT_EQ(onStands, 3);
}

TEST_F(LobbyFixture, ClosingHidesTheStandsReturnsTheHeroesAndReopeningRunsAFreshCount) {
    Boot();
    OpenLobby();
    StepTo(10.0);
    lobby.CloseLevel();
    EXPECT_EQ(ShownStands(), 0);
    for (auto* stand : stands) EXPECT_FALSE(stand->CountrySprite->enabled());
    EXPECT_TRUE(pool.InUse().empty());
    EXPECT_FALSE(simulator.IsCounting());
    StepTo(13.0);
    EXPECT_EQ(started, 0);  // the pending start went with the lobby

    // The scene clock keeps running across the close, so the second timeline is measured from this
    // moment: the new count ends 10 s after it and the start follows at 12 s.
    const double reopened = scene.time().TimeSinceStart();
    OpenLobby();
    EXPECT_EQ(count.text(), "0/100");
    EXPECT_EQ(ShownStands(), 0);
    StepTo(10.0, reopened);
    EXPECT_EQ(ShownStands(), 3);
    StepTo(12.0, reopened);
    EXPECT_EQ(started, 1);
}

TEST_F(LobbyFixture, ClosingMidCountStopsTheCountAndTheStandsStillWaiting) {
    Boot();
    OpenLobby();
    StepTo(0.5);
    // Keeps whatever the label shows at 0.5 s, since the test is about the text staying frozen and
    // not about its value. The wait to 12.5 s covers both the rest of the count and the start
    // after it.
    const std::string shown = count.text();
    lobby.CloseLevel();
    StepTo(12.5);
    EXPECT_EQ(count.text(), shown);
    EXPECT_EQ(ShownStands(), 0);
    EXPECT_EQ(started, 0);
}

TEST_F(LobbyFixture, WithoutAPlayerRecordTheRivalsAndTheCountStillRun) {
    // Done before Boot, while the wiring can still change. With no record the player's spot stays
    // empty, yet the three rivals must still get heroes and the game must still start.
    answer._invokers.clear();  // no receiver wired to the lobby state
    Boot();
    OpenLobby();
    EXPECT_TRUE(pool.InUse().empty());
    StepTo(12.0);
    EXPECT_EQ(ShownStands(), 3);
    EXPECT_EQ(started, 1);
}

TEST_F(LobbyFixture, ARivalsScaleShakesWhenItAppearsAndSettlesBackAfterASecond) {
    simulator._connectionTime = 0.01f;  // every stand fills at once
    Boot();
    OpenLobby();
    driver.Step(2);
    ASSERT_EQ(ShownStands(), 3);
    Engine::Transform* rival = nullptr;
    // Skips the player's hero, which stands on no rival stand; whichever rival is met last will
    // do, as all three appeared together.
    for (auto& ref : pool.InUse())
        if (ref.Get() != models[0]) rival = ref.Get();
    ASSERT_NE(rival, nullptr);
    driver.Step(3);
    EXPECT_NE(rival->localScale(), Engine::Vector3::One());
    driver.StepSeconds(1.1);
    EXPECT_EQ(rival->localScale(), Engine::Vector3::One());
}

TEST_F(LobbyFixture, ClosingMidShakeLeavesTheReturnedHeroesAtTheDefaultScale) {
    simulator._connectionTime = 0.01f;
    Boot();
    OpenLobby();
    driver.Step(4);
    // The heroes are noted before closing because CloseLevel empties the pool's in-use list.
    // Stepping 1.2 s then outlasts the one-second shake, so a shake left running would still be
    // writing to a returned hero and spoil its scale.
    std::vector<Engine::Transform*> out;
    for (auto& ref : pool.InUse()) out.push_back(ref.Get());
    ASSERT_EQ(out.size(), 4u);
    lobby.CloseLevel();
    driver.StepSeconds(1.2);
    for (auto* m : out) EXPECT_EQ(m->localScale(), pool._defaultScale) << m->gameObject().name;
}

// Leaves the pool one hero short: the player takes one of the three, so two remain for three
// stands and one stand must stay hidden.
struct ShortPoolFixture : LobbyFixture {
    ShortPoolFixture() : LobbyFixture(3) {}
};

TEST_F(ShortPoolFixture, AStandThatGetsNoHeroStaysHidden) {
    Boot();
    OpenLobby();
    StepTo(10.0);
    EXPECT_EQ(pool.InUse().size(), 3u);
    EXPECT_EQ(ShownStands(), 2);
}

}  // namespace
