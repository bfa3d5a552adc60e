// The stage as the shipped game builds it: a model with a look and an animator for every hero, a flag for
// every country, the lobby's stands and counters wired to its panel.
#include <gtest/gtest.h>

#include "App/GameApp.h"
#include "App/GameServices.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"
#include "Scripts/LobbyRivalStand.h"
#include "Scripts/LobbySimulator.h"
#include "Scripts/PlayerInfoRider.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#include "../Engine/StorageTestDir.h"

namespace {

using namespace Assets::Scripts;

// The tests check the stage and lobby that App::AssembleGame builds, first as wired objects and
// then in motion. The fixture assembles a game for each test but does not boot it, so some tests
// read the pool, stands and counters as built, while others call Boot and step the driver. What
// the services own, such as the animator controllers, countries and names, is compared by pointer
// with what the scene's components hold. Members are destroyed in reverse order, so the driver
// goes before the services and the temporary folder goes last.
struct StageFixture : ::testing::Test {
    StorageTest::TempDir dir;
    Wordloom::ScopedTypingContext typing;
    App::GameServices services;
    TestSupport::FrameDriver driver;
    // A shorthand for the driver's scene; it has to be declared after the driver, because members
    // are initialised in the order of their declaration.
    Engine::Scene& scene = *driver.scene;

    // The folders and the headless flag are set before assembly, which takes them from the
    // services. Saves and settings go to the temporary folder, so tests do not see each other's
    // files.
    StageFixture() {
        services.assetsDir = TB_ASSETS_DIR;
        services.headless = true;
        services.userDataDir = dir.Path() / "data";
        services.userConfigDir = dir.Path() / "config";
        App::AssembleGame(scene, services);
    }
};

// Looks at the pool as assembled, before any frame: each hero needs its own bucket with a model
// that is ready to be handed out.
TEST_F(StageFixture, EveryHeroHasAPooledModelWithItsLookAndAnAnimatorTheModesCanDrive) {
    auto* pool = scene.FindFirst<Helpers::PoolServices::PersonPool>(true);
    ASSERT_NE(pool, nullptr);
    for (const auto& [hero, name] : Enum::EnumNames<Enum::PersonType>::table) {
        // None stands in the name table but is no hero, so it has no model.
        if (hero == Enum::PersonType::None) continue;
        const auto* bucket = pool->_poolLibrary.Item(hero);
        ASSERT_NE(bucket, nullptr) << name;
        Engine::Transform* model = bucket->PoolObject.Get();
        ASSERT_NE(model, nullptr) << name;
        // A model not in use is parked under the pool's own transform and switched off.
        EXPECT_EQ(model->parent(), pool->_pool) << name;
        EXPECT_FALSE(model->gameObject().activeSelf()) << name;
        auto* body = model->gameObject().GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_FALSE(body->sprite.empty()) << name;
        auto* accessory = model->gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
        ASSERT_NE(accessory, nullptr);
        auto* animator = model->gameObject().GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr) << name;
        ASSERT_EQ(animator->controller, pool->_defaultAnimatorController) << name;
    }
    // A model can be given either controller, so both must know the states that are reached by
    // name. A missing one is reported with the controller's name.
    for (const Engine::AnimatorController* controller : {services.heroStandController.get(), services.heroRunnerController.get()}) {
        ASSERT_NE(controller, nullptr);
        for (const char* state : {"Punch", "FallFlat", "Flying", "Jump", "FallDown", "Hitted"})
            EXPECT_NE(controller->FindState(state), nullptr) << controller->name << " " << state;
    }
    // The first state is the one an animator starts in, as the next test shows for the runner; the
    // two controllers differ in how a hero rests.
    EXPECT_EQ(services.heroStandController->states.front().name, "Idle");
    EXPECT_EQ(services.heroRunnerController->states.front().name, "Move Blend Tree");
}

TEST_F(StageFixture, AHeroPunchesAndGoesBackToRestOrFallsAndStaysDown) {
    scene.Boot();
    auto* pool = scene.FindFirst<Helpers::PoolServices::PersonPool>(true);
    auto* model = pool->_poolLibrary.Item(Enum::PersonType::Cop)->PoolObject.Get();
    // Pooled models are switched off; this one has to be active for the driver's frames to move
    // its animator.
    model->gameObject().SetActive(true);
    auto* animator = model->gameObject().GetComponent<Engine::Animator>();
    animator->SetController(services.heroRunnerController.get());
    // An update of zero seconds enters the first state without moving the animation on.
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Move Blend Tree");
    // The trigger takes effect at the next update, even one of zero length.
    animator->SetTrigger("Punch");
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Punch");
    // One second is enough for the punch to run out and return to rest by itself.
    driver.StepSeconds(1.0);
    EXPECT_EQ(animator->CurrentStateName(), "Move Blend Tree");
    animator->SetTrigger("FallFlat");
    // Unlike the punch, a fall has no way back: the hero still lies there after two seconds.
    driver.StepSeconds(2.0);
    EXPECT_EQ(animator->CurrentStateName(), "FallFlat");
    // Play changes the state at once, without a trigger or an update, and so leads out of the fall
    // too.
    animator->Play("Flying");
    EXPECT_EQ(animator->CurrentStateName(), "Flying");
}

// Checks the wiring only; the game is not booted, so the stands are still hidden and their flags
// switched off.
TEST_F(StageFixture, TheLobbyHasHiddenStandsWithFlagsAndCountersOnItsPanel) {
    auto* simulator = scene.FindFirst<LobbySimulator>(true);
    ASSERT_NE(simulator, nullptr);
    auto* panel = scene.FindFirst<Controllers::LobbyUIPanelController>(true);
    EXPECT_EQ(simulator->_lobbyCanvas, panel);
    ASSERT_NE(simulator->_playersCountText, nullptr);
    ASSERT_NE(simulator->_playersFinalCountText, nullptr);
    // The counter has to lie under the lobby's panel, to be shown and hidden together with it.
    EXPECT_TRUE(simulator->_playersCountText->transform().IsChildOf(panel->transform()));
    EXPECT_GE(simulator->_stands.size(), 3u);
    for (auto* stand : simulator->_stands) {
        EXPECT_FALSE(stand->gameObject().activeSelf());
        ASSERT_NE(stand->CountrySprite, nullptr);
        EXPECT_FALSE(stand->CountrySprite->enabled());
        EXPECT_NE(stand->SpawnPoint, nullptr);
    }
    ASSERT_NE(services.countries, nullptr);
    // Every entry of the table is checked with no exception, so a country added to the enum needs
    // a flag as well.
    for (const auto& [country, name] : Enum::EnumNames<Enum::CountryType>::table)
        EXPECT_TRUE(services.countries->Has(country)) << name;
    EXPECT_EQ(simulator->_countryLibrary, services.countries.get());
    auto* pool = scene.FindFirst<Helpers::PoolServices::PersonPool>(true);
    // The simulator must be among the pool's invokers; the list holds component references, so the
    // pointer is wrapped in one to be compared.
    EXPECT_NE(std::find(pool->_invokers.begin(), pool->_invokers.end(), Engine::Ref<Engine::Component>(simulator)),
              pool->_invokers.end());
    auto* rider = scene.FindFirst<PlayerInfoRider>(true);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->_names, services.namePool.get());
}

}  // namespace

namespace {

TEST_F(StageFixture, TheMenusStartOpensTheShippedLobbyWhichCountsFillsItsStandsAndStartsOnce) {
    auto* panel = scene.FindFirst<Controllers::LobbyUIPanelController>(true);
    auto* simulator = scene.FindFirst<LobbySimulator>(true);
    auto* pool = scene.FindFirst<Helpers::PoolServices::PersonPool>(true);
    int started = 0;
    // Connected before the boot, so that no start can be missed; the count then shows a second
    // start as well as a missing one.
    auto sub = panel->StartGameAction.Connect([&] { ++started; });
    scene.Boot();
    driver.Step();
    ASSERT_TRUE(scene.FindFirst<Controllers::MainUIPanelController>(true)->_prepareGameButton->Click());
    ASSERT_TRUE(panel->IsOpen());
    // Read straight after the click, before a frame has run, so opening the lobby itself must
    // reset the count.
    EXPECT_EQ(simulator->_playersCountText->text(), "0/100");
    EXPECT_EQ(pool->InUse().size(), 1u);  // the player's hero
    // The count fills up in ten seconds; the 0.05 is a margin for the last frame.
    driver.StepSeconds(10.05);
    EXPECT_EQ(simulator->_playersFinalCountText->text(), "100");
    // The player's hero and one rival for each stand: with three stands, for example, four models
    // are in use.
    EXPECT_EQ(pool->InUse().size(), 1u + simulator->_stands.size());
    EXPECT_EQ(started, 0);
    // The game starts within two seconds after the count is full, and the three seconds that
    // follow must bring no second start.
    driver.StepSeconds(2.0);
    EXPECT_EQ(started, 1);
    driver.StepSeconds(3.0);
    EXPECT_EQ(started, 1);
}

// While the lobby counts, the player sees the rivals join: the camera looks at the lobby (the player's hero in
// the lower half, every stand on the screen and below the card), a stand that shows carries its rival's name tag,
// and the count reads below the heading rather than over it.
TEST_F(StageFixture, TheLobbyShowsTheRivalsJoiningWithTheirTagsAndTheCountBelowTheHeading) {
    auto* simulator = scene.FindFirst<LobbySimulator>(true);
    scene.Boot();
    driver.Step();
    ASSERT_TRUE(scene.FindFirst<Controllers::MainUIPanelController>(true)->_prepareGameButton->Click());
    driver.StepSeconds(10.0);
    const auto* camera = Engine::Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3 hero = camera->WorldToScreenPoint(simulator->_playerSpawnTransform->position());
    // A positive z means that the point lies in front of the camera; x and y alone could look
    // right for a point behind it.
    EXPECT_GT(hero.z, 0);
    EXPECT_GT(hero.x, 0);
    EXPECT_LT(hero.x, 1280);
    EXPECT_GT(hero.y, 0);
    // Screen y grows upwards, so below 360 is the lower half.
    EXPECT_LT(hero.y, 360);
    auto* panel = scene.FindFirst<Controllers::LobbyUIPanelController>(true);
    // The card is taken as the panel's first child, so this check depends on the order in which
    // the panel is built.
    const auto* card = panel->gameObject().transform().GetChild(0)->gameObject().GetComponent<Engine::RectTransform>();
    int shown = 0;
    for (LobbyRivalStand* stand : simulator->_stands) {
        const Engine::Vector3 at = camera->WorldToScreenPoint(stand->SpawnPoint->position());
        EXPECT_GT(at.z, 0);
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, 1280);
        EXPECT_LT(at.y, card->ScreenMin().y) << "a stand lies under the lobby's card";
        // The place of a stand is checked even while it is hidden; the name tag is expected only
        // once it shows.
        if (!stand->gameObject().activeInHierarchy()) continue;
        ++shown;
        const Engine::Label* tag = nullptr;
        // Only direct children of the spawn point are searched, so the tag has to hang there
        // itself.
        for (Engine::Transform* child : stand->SpawnPoint->children())
            if (auto* label = child->gameObject().GetComponent<Engine::Label>()) tag = label;
        ASSERT_NE(tag, nullptr) << stand->gameObject().name;
        EXPECT_FALSE(tag->text().empty()) << stand->gameObject().name;
    }
    // Without this the tag checks would pass with every stand hidden.
    EXPECT_GT(shown, 0);
    const auto* count = simulator->_playersCountText->gameObject().GetComponent<Engine::RectTransform>();
    // Compares the count with the other labels under the same parent: its top edge may touch their
    // lower edge but not rise above it.
    for (Engine::Transform* t : simulator->_playersCountText->transform().parent()->children())
        if (auto* heading = t->gameObject().GetComponent<Engine::Label>(); heading && heading != simulator->_playersCountText) {
            const auto* rect = t->gameObject().GetComponent<Engine::RectTransform>();
            EXPECT_LE(count->ScreenMax().y, rect->ScreenMin().y) << "the count is drawn over " << t->gameObject().name;
        }
}

}  // namespace
