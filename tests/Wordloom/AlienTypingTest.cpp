// The alien sample game: labels, score, results, the walk's sections, the enemies' sight, chase and attacks.

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TypingFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Animation/PathAnimation.h"
#include "Engine/Log.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Wordloom/Scenes/AlienTyping/AlienGameManager.h"
#include "Wordloom/Scenes/AlienTyping/AlienUi.h"
#include "Wordloom/Scenes/AlienTyping/Effects.h"
#include "Wordloom/Scenes/AlienTyping/Enemy.h"
#include "Wordloom/Scenes/AlienTyping/Player.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/TextAsset.h"
#include "Wordloom/Scripts/Text/TextCollection.h"
#include "Wordloom/Scripts/Util/InputSequenceStatistics.h"

namespace {

namespace AT = Wordloom::AlienTyping;
using Engine::Vector3;
using Wordloom::InputSequenceManager;
using Cond = Engine::AnimatorTransition::Condition;

// A small level: a camera, the overlay, the manager with its statistics and words, the player at the origin
// (tagged "Player", with a collider the enemies can see) and a physics world for the sight rays. Parts are
// added by each test before Boot.
class AlienTypingTest : public WordloomTest::TypingTest {
protected:
    void SetUp() override {
        Engine::Scene& s = *driver.scene;
        auto& cameraObject = s.CreateObject("Camera");
        // The tag marks this as the main camera, so code that looks the camera up can find it
        // without a reference.
        cameraObject.tag = std::string(Engine::Camera::kMainCameraTag);
        cameraObject.transform().SetPosition({0, 3, -6});
        cameraObject.AddComponent<Engine::Camera>();

        auto& overlayObject = s.CreateObject("Overlay");
        // There is no window in a test, so the canvas is told its size; the overlay has a fixed
        // area to place labels in.
        overlayObject.AddComponent<Engine::Canvas>().screenSize = {1280, 720};
        overlayObject.AddComponent<Engine::RectTransform>();
        overlay = &overlayObject.AddComponent<Wordloom::SequenceOverlay>();
        // Stands in for a prefab asset. The rectangle and the input sequence are added before the
        // overlay entity, so both are already on the object when the entity arrives.
        overlay->_sequenceEntityPrefab = [](Engine::Scene& scene, Engine::Transform& parent) -> Wordloom::SequenceOverlayEntity& {
            auto& go = scene.CreateObject("label", &parent);
            go.AddComponent<Engine::RectTransform>().sizeDelta = {100, 40};
            go.AddComponent<Wordloom::InputSequence>();
            return go.AddComponent<Wordloom::SequenceOverlayEntity>();
        };

        // Seven words with seven different first letters, a to g. The test that makes five labels
        // at once depends on this: with fewer initials there could be no five distinct ones.
        words.text = "apple\nbanana\ncherry\ndates\nelder\nfig\ngrape";
        Wordloom::TextExtractor extractor;
        extractor._sourceFile = &words;
        texts._textExtractors = {extractor};
        // Must follow the setting of the source and the extractor, because this is the step that
        // fills the collection the manager draws words from.
        texts.EvaluateTexts();

        auto& managerObject = s.CreateObject("Manager");
        statistics = &managerObject.AddComponent<Wordloom::InputSequenceStatistics>();
        manager = &managerObject.AddComponent<AT::AlienGameManager>();
        manager->_sequenceOverlay = overlay;
        manager->_typingStatistics = statistics;
        manager->_texts = &texts;

        auto& playerObject = s.CreateObject("Player");
        playerObject.tag = "Player";
        // Raised by 1 so that the capsule stands on the ground around the body instead of being
        // centred on the feet. The enemies get the same offset.
        playerObject.AddComponent<Engine::CapsuleCollider>().center = {0, 1, 0};
        playerAnimator = &playerObject.AddComponent<Engine::Animator>();
        auto& gunObject = s.CreateObject("Gun", &playerObject.transform());
        gunObject.transform().SetLocalPosition({0, 1.2f, 0.5f});
        line = &gunObject.AddComponent<Engine::LineRenderer>();
        // The beam and its light start off, so finding them on later can only be the work of a
        // shot.
        line->SetEnabled(false);
        light = &gunObject.AddComponent<Engine::Light>();
        light->SetEnabled(false);
        gun = &gunObject.AddComponent<AT::LaserGun>();
        gun->_laserRenderer = line;
        gun->_laserLight = light;
        player = &playerObject.AddComponent<AT::Player>();
        player->_animator = playerAnimator;
        player->_gun = gun;

        // Idle and Move follow the IsMoving flag; Attack starts on a trigger, lasts one second
        // without looping and then falls back to Idle, which leaves the animator ready for the
        // next attack.
        enemyStates.states = {{"Idle", 1, true, "idle"}, {"Move", 1, true, "run"}, {"Attack", 1, false, "punch"}};
        enemyStates.transitions = {{"", "Attack", Cond::Trigger, "Attack"},
                                   {"Idle", "Move", Cond::BoolTrue, "IsMoving"},
                                   {"Move", "Idle", Cond::BoolFalse, "IsMoving"},
                                   {"Attack", "Idle", Cond::ExitTime, ""}};
        // The damage comes from this event halfway through the attack, not from the trigger that
        // starts it. Without it an enemy would swing and never hurt the player.
        enemyStates.events = {{"Attack", 0.5f, "RegisterAttackHit"}};

        physics = std::make_unique<Engine::PhysicsWorld>(s);
    }

    // Makes an enemy that belongs to a section by being a child of it. `at` is a world position. A
    // difficulty of 1 gives a label of one word.
    AT::Enemy& AddEnemy(Engine::Transform* parent, Vector3 at, int difficulty = 1) {
        auto& go = driver.scene->CreateObject("enemy", parent);
        go.transform().SetPosition(at);
        auto& agent = go.AddComponent<Engine::NavigationAgent>();
        // The chase test relies on these two numbers: 2 units a second, and a halt 1.5 units from
        // the player.
        agent.speed = 2;
        agent.stoppingDistance = 1.5f;
        auto& animator = go.AddComponent<Engine::Animator>();
        // The enemies share this one controller, which the fixture owns and must keep for as long
        // as they exist.
        animator.controller = &enemyStates;
        go.AddComponent<Engine::CapsuleCollider>().center = {0, 1, 0};
        auto& enemy = go.AddComponent<AT::Enemy>();
        enemy._animator = &animator;
        enemy._sequenceDifficulty = difficulty;
        enemy._sequenceAnchor = &go.transform();
        return enemy;
    }

    AT::EnemySection& AddSection() { return driver.scene->CreateObject("section").AddComponent<AT::EnemySection>(); }

    // The panel sits on the outer object and its labels below a content child. Hiding the content
    // therefore leaves the panel itself active and able to hear the end of the game.
    AT::ResultsPanel& AddResults() {
        auto& go = driver.scene->CreateObject("Results");
        auto& panel = go.AddComponent<AT::ResultsPanel>();
        content = &driver.scene->CreateObject("Content", &go.transform());
        auto label = [&](const char* name) { return &driver.scene->CreateObject(name, &content->transform()).AddComponent<Engine::Label>(); };
        panel._content = content;
        panel._titleText = label("Title");
        panel._scoreText = label("Score");
        panel._highScoreText = label("HighScore");
        panel._preferences = &preferences;
        results = &panel;
        return panel;
    }

    // Types the label of `enemy` in one frame.
    void TypeLabelOf(const AT::Enemy& enemy) {
        // A failed ASSERT leaves this helper but not the calling test. Call it once the enemy has
        // been discovered, for until then there is no label.
        ASSERT_NE(enemy.Label(), nullptr);
        // Finishing the label kills its enemy, so the caller should not count on the reference
        // afterwards.
        Type(enemy.Label()->TextToInput());
    }

    // Counts of the statistics and completions, through the typing engine's own announcements.
    void Announce(int completed, int accepted, int rejected) {
        // Raises the static announcements directly, so a test can set exact counts without making
        // labels or typing. No label is removed by this.
        for (int i = 0; i < completed; ++i) InputSequenceManager::OnSequenceCompleted().Invoke();
        for (int i = 0; i < accepted; ++i) InputSequenceManager::OnInputAccepted().Invoke();
        for (int i = 0; i < rejected; ++i) InputSequenceManager::OnInputRejected().Invoke();
    }

    Wordloom::TextAsset words;
    Wordloom::TextCollection texts;
    Engine::AnimatorController enemyStates;
    Engine::MemoryPreferenceStore preferences;
    Wordloom::SequenceOverlay* overlay = nullptr;
    Wordloom::InputSequenceStatistics* statistics = nullptr;
    AT::AlienGameManager* manager = nullptr;
    AT::Player* player = nullptr;
    Engine::Animator* playerAnimator = nullptr;
    AT::LaserGun* gun = nullptr;
    Engine::LineRenderer* line = nullptr;
    Engine::Light* light = nullptr;
    AT::ResultsPanel* results = nullptr;
    Engine::GameObject* content = nullptr;
    std::unique_ptr<Engine::PhysicsWorld> physics;  // declared after the scene's driver: goes first
};

// --- Labels --------------------------------------------------------------------------------------------------

TEST_F(AlienTypingTest, ALabelHasOneWordPerDifficultyStepJoinedBySingleBlanks) {
    driver.scene->Boot();
    struct Case {
        int difficulty;
        std::size_t words;
    };
    // Difficulty 0 still gives one word, the same as 1, so a label can never be empty.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
        const std::string text = Utf8(manager->LabelText(c.difficulty));
        std::size_t blanks = 0;
        for (char ch : text) blanks += ch == ' ' ? 1 : 0;
        // Words are counted through the blanks between them: two blanks mean three words. The
        // checks below rule out double, leading and trailing blanks, which would spoil that count.
        EXPECT_EQ(blanks + 1, c.words) << c.difficulty << ": " << text;
        EXPECT_EQ(text.find("  "), std::string::npos) << text;
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
    }
}

TEST_F(AlienTypingTest, ACreatedLabelIsRegisteredAtOnceWithAFirstLetterNoOtherLabelClaims) {
    driver.scene->Boot();
    std::vector<char16_t> initials;
    for (int i = 0; i < 5; ++i) {
        Wordloom::InputSequence* label = manager->CreateSequence(&player->transform(), 1);
        ASSERT_NE(label, nullptr);
        initials.push_back(label->TextToInput().front());
    }
    // Checked without stepping a frame, so the labels must have been registered by the call that
    // made them.
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 5);
    std::sort(initials.begin(), initials.end());
    // After sorting, equal letters would be neighbours, so finding no equal pair means all five
    // differ. This matters for typing: the first key pressed must pick out a single label.
    EXPECT_EQ(std::adjacent_find(initials.begin(), initials.end()), initials.end());
}

// --- Score, pause and results ----------------------------------------------------------------------------

TEST_F(AlienTypingTest, TheScoreIsCompletedLabelsLessHitsTimesTenWeightedByAccuracyTruncatedTowardZero) {
    struct Case {
        int completed, hits, accepted, rejected, score;
    };
    const Case cases[] = {
        {12, 2, 4, 1, 80},   // 100 x 0.8
        {5, 0, 1, 2, 16},    // 50 x 1/3 = 16.7
        {1, 2, 1, 2, -3},    // -10 x 1/3 = -3.3, not -4
        {0, 3, 0, 0, -30},   // no keystroke: accuracy 1
    };
    for (const Case& c : cases) {
        // A new scene and typing context for each case, so completions and keystrokes of one case
        // do not add to the next.
        TestSupport::FrameDriver local;
        Wordloom::ScopedTypingContext scoped(local.scene.get());
        auto& go = local.scene->CreateObject("game");
        auto& stats = go.AddComponent<Wordloom::InputSequenceStatistics>();
        auto& m = go.AddComponent<AT::AlienGameManager>();
        m._typingStatistics = &stats;
        // The manager is not handed this player, yet its hits count in the score: it finds the
        // player in the scene.
        auto& p = local.scene->CreateObject("player").AddComponent<AT::Player>();
        local.scene->Boot();
        // With no keystroke yet accuracy is 1 rather than a division of zero by zero, which is
        // also why the last case gives a full -30.
        EXPECT_EQ(m.Accuracy(), 1.0f);
        Announce(c.completed, c.accepted, c.rejected);
        // The score counts the hits and not the strength lost. At most three hits of 1 are dealt
        // here, which leaves a player with the usual 10 health alive.
        for (int i = 0; i < c.hits; ++i) p.TakeDamage(1);
        EXPECT_EQ(m.Score(), c.score) << c.completed << " " << c.hits << " " << c.accepted << "/" << c.rejected;
    }
}

TEST_F(AlienTypingTest, PauseTakesEveryLabelOutAndStopsTimeUnpauseBringsThemBack) {
    driver.scene->Boot();
    manager->CreateSequence(&player->transform(), 1);
    manager->CreateSequence(&player->transform(), 1);
    manager->Pause();
    // The labels leave the typing engine but are not destroyed: the same two are registered again
    // on resuming. Typing during a pause therefore has nothing to match.
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    EXPECT_EQ(driver.scene->time().TimeScale(), 0);
    manager->Unpause();
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 2);
    EXPECT_EQ(driver.scene->time().TimeScale(), 1);
}

TEST_F(AlienTypingTest, TheResultsStoreABetterScoreAndShowADashKeepTheStoredOneOtherwise) {
    struct Case {
        int stored, completed;
        const char* highScoreShown;
        int storedAfter;
    };
    // Four completed labels without a keystroke score 40. Against a stored 30 that is a new best,
    // shown as a dash; against 40 it is a tie, which does not count as better, so the old value is
    // shown; against 50 the stored value stays.
    for (const Case c : {Case{30, 4, "-", 40}, Case{40, 4, "40", 40}, Case{50, 4, "50", 50}}) {
        TestSupport::FrameDriver local;
        Wordloom::ScopedTypingContext scoped(local.scene.get());
        Engine::MemoryPreferenceStore store;
        if (c.stored) AT::HighScore::Set(store, c.stored);
        auto& m = local.scene->CreateObject("game").AddComponent<AT::AlienGameManager>();
        local.scene->CreateObject("player").AddComponent<AT::Player>();
        auto& go = local.scene->CreateObject("Results");
        auto& panel = go.AddComponent<AT::ResultsPanel>();
        auto& body = local.scene->CreateObject("Content", &go.transform());
        auto& title = body.AddComponent<Engine::Label>();
        auto& score = local.scene->CreateObject("s", &body.transform()).AddComponent<Engine::Label>();
        auto& high = local.scene->CreateObject("h", &body.transform()).AddComponent<Engine::Label>();
        panel._content = &body;
        panel._titleText = &title;
        panel._scoreText = &score;
        panel._highScoreText = &high;
        panel._preferences = &store;
        local.scene->Boot();
        // The panel hides its content when it starts, whatever state the scene was built in.
        EXPECT_FALSE(body.activeSelf());
        Announce(c.completed, 0, 0);
        // Raised directly, so the result does not depend on draining the player's health and no
        // hit lowers the score.
        m.OnGameOver.Invoke();
        EXPECT_TRUE(body.activeSelf());
        EXPECT_EQ(title.text(), "Game Over");
        EXPECT_EQ(score.text(), std::to_string(c.completed * 10));
        EXPECT_EQ(high.text(), c.highScoreShown) << c.stored;
        EXPECT_EQ(AT::HighScore::Get(store), c.storedAfter);
        // Showing the results also stops time, so the level does not play on behind them.
        EXPECT_EQ(local.scene->time().TimeScale(), 0);
    }
    // With nothing stored the high score reads as 0, so a first positive score is a new best.
    Engine::MemoryPreferenceStore empty;
    EXPECT_EQ(AT::HighScore::Get(empty), 0);
}

// The manager raises the level's end with the subscribers it has then: a panel that started after the
// manager hears it as well as one that started before.
TEST_F(AlienTypingTest, TheResultsPanelShowsLevelCompletedWhateverTheOrderOfStarts) {
    // Runs the same level twice, with the panel created before everything else and then after it,
    // which changes the order in which the components start.
    for (const bool panelFirst : {true, false}) {
        TestSupport::FrameDriver local;
        Wordloom::ScopedTypingContext scoped(local.scene.get());
        Engine::Scene& s = *local.scene;
        Engine::Label* title = nullptr;
        // Wires the content and the title and nothing more, so the panel also has to show its
        // message without score labels or a preference store.
        auto addPanel = [&] {
            auto& go = s.CreateObject("Results");
            auto& panel = go.AddComponent<AT::ResultsPanel>();
            auto& body = s.CreateObject("Content", &go.transform());
            title = &body.AddComponent<Engine::Label>();
            panel._content = &body;
            panel._titleText = title;
        };
        if (panelFirst) addPanel();
        s.CreateObject("game").AddComponent<AT::AlienGameManager>();
        s.CreateObject("player").AddComponent<AT::Player>();
        auto& walker = s.CreateObject("walker");
        auto& walk = walker.AddComponent<Engine::PathAnimation>();
        walk.points = {{0, 0, 0}, {0, 0, 1}};
        // The event sits at distance 1, which is the end of this one-unit walk. No sections are
        // given, so nothing holds the walker up.
        walk.events = {{1, "PathCompleted"}};
        auto& path = walker.AddComponent<AT::PlayerPath>();
        path._animator = &walk;
        if (!panelFirst) addPanel();
        local.StepSeconds(2);
        EXPECT_EQ(title->text(), "Level Completed") << (panelFirst ? "panel first" : "panel last");
    }
}

TEST_F(AlienTypingTest, HealthAtOrBelowZeroEndsTheGame) {
    AddResults();
    // Two points are enough for both sides of the limit: the first hit leaves 1 and the game goes
    // on, the second takes 3 and overshoots to -2. An end tested for exactly zero would miss that.
    player->_health = 2;
    driver.scene->Boot();
    player->TakeDamage(1);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(player->Health(), 1);
    EXPECT_EQ(player->HitsTaken(), 1);
    EXPECT_TRUE(playerAnimator->IsTriggerSet("OnHit"));
    player->TakeDamage(3);
    EXPECT_TRUE(content->activeSelf());
    // The title is the first label created below the content, so it is the one this search
    // returns.
    EXPECT_EQ(results->gameObject().GetComponentInChildren<Engine::Label>()->text(), "Game Over");
}

TEST_F(AlienTypingTest, TheScoreLineShowsAccuracyHealthAndScore) {
    auto& go = driver.scene->CreateObject("ScoreLine");
    auto& ui = go.AddComponent<AT::ScoreUI>();
    ui._accuracyDisplay = &driver.scene->CreateObject("a").AddComponent<Engine::Label>();
    ui._healthDisplay = &driver.scene->CreateObject("h").AddComponent<Engine::Label>();
    ui._scoreDisplay = &driver.scene->CreateObject("s").AddComponent<Engine::Label>();
    driver.scene->Boot();
    // Seven of eight keystrokes give an accuracy of 0.875. The score is 2 x 10 x 0.875 = 17.5, cut
    // to 17, while the percentage is rounded, so the two lines treat a half differently.
    Announce(2, 7, 1);
    // The line is refreshed as frames run, so one step is needed before the texts can be read.
    driver.Step();
    EXPECT_EQ(ui._accuracyDisplay->text(), "Accuracy: 88%");  // 87.5 rounds up
    EXPECT_EQ(ui._healthDisplay->text(), "HP: 10");
    EXPECT_EQ(ui._scoreDisplay->text(), "Score: 17");
    EXPECT_EQ(AT::ScoreUI::AccuracyText(1), "Accuracy: 100%");
    EXPECT_EQ(AT::ScoreUI::AccuracyText(0), "Accuracy: 0%");
}

// --- The walk and its sections ---------------------------------------------------------------------------

class AlienPathTest : public AlienTypingTest {
protected:
    // A straight walk with marks at 2, 4 and 6 units and the end at 8, walked at 4 units a second.
    void BuildPath(int startSection, std::vector<AT::EnemySection*> sections) {
        // Call this before the boot. The marks are reached after 0.5, 1 and 1.5 seconds and the
        // end after 2, as long as nothing stops the walk; the tests choose their waiting times
        // from these.
        walk = &player->gameObject().AddComponent<Engine::PathAnimation>();
        walk->points = {{0, 0, 0}, {0, 0, 8}};
        walk->unitsPerSecond = 4;
        walk->events = {{2, "SectionReached"}, {4, "SectionReached"}, {6, "SectionReached"}, {8, "PathCompleted"}};
        path = &driver.scene->CreateObject("path").AddComponent<AT::PlayerPath>();
        path->_animator = walk;
        path->_startSection = startSection;
        path->_sections = std::move(sections);
        path->OnCompletion.Add(this, &kTag, [this] { ++completions; });
    }

    Engine::PathAnimation* walk = nullptr;
    AT::PlayerPath* path = nullptr;
    int completions = 0;
    // Its address, not its value, identifies the completion handler together with the fixture.
    static constexpr char kTag = 0;
};

TEST_F(AlienPathTest, TheWalkStopsAtASectionAndResumesOnceItsEnemiesAreDeadAndTheDelayIsOver) {
    auto& first = AddSection();
    // One second between the last death and the walk going on; the waits of 0.9 and 0.2 seconds
    // further down fall on either side of it.
    first._completionDelay = 1;
    AT::Enemy& a = AddEnemy(&first.transform(), {-2, 0, 9});
    AT::Enemy& b = AddEnemy(&first.transform(), {2, 0, 9});
    auto& empty = AddSection();
    auto& last = AddSection();
    BuildPath(0, {&first, &empty, &last});
    driver.scene->Boot();
    // Enemies are put to sleep at the start and woken by their section, so those further along do
    // not chase the player from the first frame.
    EXPECT_FALSE(a.enabled());
    EXPECT_TRUE(playerAnimator->GetBool("IsWalking"));

    driver.StepSeconds(1);  // reaches the first mark after half a second
    // Exactly 2, although a full second at 4 units a second would have led to 4: the walk is
    // halted on the mark itself and does not drift past it.
    EXPECT_EQ(walk->Distance(), 2);
    // This is a factor on the pace, 0 for standing and 1 for walking; the 4 units a second set in
    // BuildPath are left as they are.
    EXPECT_EQ(walk->speed, 0);
    EXPECT_FALSE(playerAnimator->GetBool("IsWalking"));
    EXPECT_TRUE(a.enabled());
    EXPECT_TRUE(b.enabled());
    ASSERT_TRUE(a.HasBeenDiscovered());
    ASSERT_TRUE(b.HasBeenDiscovered());

    // Typed only after both enemies have been discovered, since an enemy gets its label on being
    // discovered.
    TypeLabelOf(a);
    TypeLabelOf(b);
    EXPECT_EQ(first.EnemiesDownCount(), 2);
    EXPECT_EQ(manager->CompletedSequences(), 2);
    driver.StepSeconds(0.9);
    EXPECT_EQ(walk->speed, 0);
    driver.StepSeconds(0.2);
    EXPECT_EQ(walk->speed, 1);
    // The index moves on when the section is finished, so it names the section that the next mark
    // will open.
    EXPECT_EQ(path->SectionIndex(), 1);

    // The empty section lets the walk go on at once; the last one is empty too; then the end.
    driver.StepSeconds(3);
    // The remaining 6 units take 1.5 seconds, well within the 3 given. An index equal to the
    // number of sections means that all have been passed.
    EXPECT_EQ(path->SectionIndex(), 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(AlienPathTest, SectionsBeforeTheStartSectionAreWalkedPast) {
    auto& skipped = AddSection();
    AT::Enemy& sleeper = AddEnemy(&skipped.transform(), {0, 0, 9});
    auto& second = AddSection();
    AT::Enemy& waker = AddEnemy(&second.transform(), {0, 0, 9});
    // Starting at section 1 means the mark at 2 units, which belongs to section 0, is passed
    // without waking anyone, and the mark at 4 opens the second section. The index still follows
    // the marks, so they need no renumbering.
    BuildPath(1, {&skipped, &second, &AddSection()});
    driver.scene->Boot();
    // Without a stop the walk would be at 6 by now, so a distance of 4 shows that it waits at the
    // second mark.
    driver.StepSeconds(1.5);
    EXPECT_FALSE(sleeper.enabled());
    EXPECT_TRUE(waker.enabled());
    EXPECT_EQ(walk->Distance(), 4);
    EXPECT_EQ(path->SectionIndex(), 1);
}

TEST_F(AlienPathTest, AMarkWithoutASectionIsWalkedPastWithAWarning) {
    // One section for three marks: those at 4 and 6 units have none. They must not leave the walk
    // standing, or the end would not be reached.
    BuildPath(0, {&AddSection()});
    Engine::LogCapture log;
    driver.scene->Boot();
    driver.StepSeconds(3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains("no enemy section"));
}

// --- Enemies -----------------------------------------------------------------------------------------------

TEST_F(AlienTypingTest, AnEnemySeesThePlayerOnlyWithNothingInBetween) {
    auto& section = AddSection();
    AT::Enemy& open = AddEnemy(&section.transform(), {-3, 0, 6});
    AT::Enemy& hidden = AddEnemy(&section.transform(), {3, 0, 6});
    auto& wall = driver.scene->CreateObject("wall");
    wall.transform().SetPosition({1.5f, 1, 3});
    // The wall spans x from 0.5 to 2.5 around z = 3. The straight line from the right-hand enemy
    // to the player crosses z = 3 at x = 1.5, in the middle of the wall; the one from the
    // left-hand enemy crosses at -1.5 and is clear.
    wall.transform().SetLocalScale({2, 4, 0.5f});
    wall.AddComponent<Engine::BoxCollider>();
    // Held in place, because an enemy that walked could get round the wall and see the player
    // after all.
    hidden.gameObject().GetComponent<Engine::NavigationAgent>()->speed = 0;
    driver.scene->Boot();
    // Starts the section by hand, without a walk. The callback for its completion is empty because
    // this test does not wait for it.
    section.Begin([] {});
    driver.Step();
    EXPECT_TRUE(open.HasBeenDiscovered());
    EXPECT_FALSE(hidden.HasBeenDiscovered());
    // A hidden enemy has no label yet, so the player cannot shoot what is behind the wall.
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 1);
}

TEST_F(AlienTypingTest, AnEnemyChasesThePlayerAndStopsAtItsStoppingDistance) {
    auto& section = AddSection();
    AT::Enemy& enemy = AddEnemy(&section.transform(), {0, 0, 8});
    auto* animator = enemy.gameObject().GetComponent<Engine::Animator>();
    driver.scene->Boot();
    section.Begin([] {});
    driver.Step(2);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    // From 8 down to 1.5 is 6.5 units, which takes 3.25 seconds at 2 units a second; the rest of
    // the time shows that the enemy stays where it stopped.
    driver.StepSeconds(5);
    EXPECT_NEAR(enemy.transform().position().z, 1.5f, 1e-3f);
    EXPECT_FALSE(animator->GetBool("IsMoving"));
}

TEST_F(AlienTypingTest, AttacksComeOnlyAfterTheAttackRateAndEachHitDealsTheStrength) {
    auto& section = AddSection();
    AT::Enemy& enemy = AddEnemy(&section.transform(), {0, 0, 1});  // already within reach
    // With these values the first attack begins at about 2 seconds and lands at 2.5, the second
    // begins at about 4 and lands at 4.5. The test looks at 1.9, 2.6, 3.8 and 4.8 seconds, on
    // either side of each blow.
    enemy._attackRate = 2;
    enemy._attackStrength = 3;
    driver.scene->Boot();
    section.Begin([] {});
    // The clock starts with the level: nothing before 2 s; the blow lands half a second into the attack.
    driver.StepSeconds(1.9);
    EXPECT_EQ(player->HitsTaken(), 0);
    driver.StepSeconds(0.7);
    EXPECT_EQ(player->HitsTaken(), 1);
    // One blow of strength 3 takes the health from 10 to 7, while it counts as a single hit.
    EXPECT_EQ(player->Health(), 7);
    // The next attack waits 2 s after the last one began.
    driver.StepSeconds(1.2);
    EXPECT_EQ(player->HitsTaken(), 1);
    driver.StepSeconds(1.0);
    EXPECT_EQ(player->HitsTaken(), 2);
}

TEST_F(AlienTypingTest, EachCorrectCharacterFiresTheLaserAndTheCompletedLabelKillsTheEnemy) {
    auto& section = AddSection();
    AT::Enemy& enemy = AddEnemy(&section.transform(), {0, 0, 6});
    bool corpseMade = false;
    enemy._remains = Engine::Prefab<Engine::Transform>([&](Engine::Scene& s) -> Engine::Transform& {
        corpseMade = true;
        auto& corpse = s.CreateObject("corpse");
        corpse.AddComponent<AT::SelfDestruct>()._secondsToExist = 0.5f;
        return corpse.transform();
    });
    int deaths = 0;
    enemy.OnDeath.Add(this, &deaths, [&](AT::Enemy&) { ++deaths; });
    // The reference `enemy` is not usable once the enemy is destroyed; this handle turns false
    // then and can still be asked.
    Engine::Ref<AT::Enemy> handle(&enemy);
    driver.scene->Boot();
    section.Begin([] {});
    driver.Step();
    ASSERT_NE(enemy.Label(), nullptr);
    // Copied before typing, because the label disappears when it is completed and the rest of the
    // word is needed further down.
    const std::u16string text = enemy.Label()->TextToInput();
    // The first letter alone leaves the label unfinished, so the shot is seen without the death.
    Type(text.substr(0, 1));
    EXPECT_TRUE(line->enabled());
    EXPECT_TRUE(light->enabled());
    ASSERT_EQ(line->positionCount(), 2);
    // The beam may end up to 0.1 away from the centre of the enemy; the small extra allows for
    // rounding.
    EXPECT_LT(Vector3::Distance(line->WorldPosition(1), enemy.Centre()), 0.1f + 1e-4f);
    // A shot is a short flash: a fifth of a second later the beam and its light have gone out by
    // themselves.
    driver.StepSeconds(0.2);
    EXPECT_FALSE(line->enabled());
    EXPECT_FALSE(light->enabled());

    Type(text.substr(1));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(corpseMade);
    // The enemy is gone as soon as its label is completed, without a further frame, so nothing
    // below may use `enemy`.
    EXPECT_FALSE(handle);
    auto* corpse = driver.scene->FindFirst<AT::SelfDestruct>();
    ASSERT_NE(corpse, nullptr);
    EXPECT_NEAR(corpse->transform().position().y, 1, 1e-4f);  // the enemy's centre
    Engine::Ref<AT::SelfDestruct> corpseHandle(corpse);
    // Slightly longer than the half second the remains are given to exist.
    driver.StepSeconds(0.6);
    EXPECT_FALSE(corpseHandle);
}

TEST_F(AlienTypingTest, CreatureSoundsPickFromTheirListsAndNeverFromAnEmptyOne) {
    auto& go = driver.scene->CreateObject("creature");
    auto& sound = go.AddComponent<AT::CreatureSound>();
    driver.scene->Boot();
    EXPECT_EQ(sound.GetRandom({}), nullptr);
    sound.PlayHurt();  // nothing to play, no source: nothing happens
    // Empty clips will do, since nothing is played from the list and they are told apart by
    // address.
    Engine::AudioClip a, b;
    std::vector<const Engine::AudioClip*> clips{&a, &b};
    bool sawA = false, sawB = false;
    // With two clips equally likely, 64 draws miss one of them about once in 2 to the power of 63
    // runs, so the random choice does not make this test unreliable.
    for (int i = 0; i < 64; ++i) {
        const Engine::AudioClip* c = sound.GetRandom(clips);
        sawA |= c == &a;
        sawB |= c == &b;
    }
    EXPECT_TRUE(sawA && sawB);
}

}  // namespace
