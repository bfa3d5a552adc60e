// The asteroid typing game: the score, the high score and the results text, spawning and its growth, the
// laser and the explosions, and the end of the game (typing stops, the results come after the delay, with
// the time stopped).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsWorld2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Label.h"
#include "FrameDriver.h"
#include "Wordloom/Scenes/AsteroidTyping/Asteroid.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidSpawner.h"
#include "Wordloom/Scenes/AsteroidTyping/HighScore.h"
#include "Wordloom/Scenes/AsteroidTyping/PlayerShip.h"
#include "Wordloom/Scenes/AsteroidTyping/ResultsPanel.h"
#include "Wordloom/Scenes/AsteroidTyping/ScoreUI.h"
#include "Wordloom/Scenes/AsteroidTyping/SelfDestruct.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Text/TextAsset.h"
#include "Wordloom/Scripts/Text/TextCollection.h"
#include "Wordloom/Scripts/Util/InputSequenceStatistics.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace {

namespace AT = Wordloom::AsteroidTyping;
using Engine::Vector2;
using Engine::Vector3;
using Wordloom::InputSequenceManager;

// The game on a bare stage: the ship at the origin, the spawner around it, a label overlay without a camera
// (labels stay where they are made), a recording sound output and an in-memory preference store.
class AsteroidGameTest : public ::testing::Test {
protected:
    // With shipCollides false the ship gets no collider, so asteroids cannot hit it and a long run
    // goes on. The objects are wired by plain pointers here, before any frame is stepped.
    explicit AsteroidGameTest(bool shipCollides = true) {
        world = std::make_unique<Engine::PhysicsWorld2D>(*driver.scene);
        // Without gravity an asteroid keeps its launch velocity, which the tests compare with
        // exact numbers.
        world->SetGravity({0, 0});
        mixer.SetOutput(&output);
        // The clip names matter: Played() counts sounds by comparing these strings with what the
        // output recorded.
        errorClip = Engine::GenerateClip("error", {});
        laserClip = Engine::GenerateClip("laser", {});
        // Eight words with eight different first letters, so several labels can be on screen at
        // once without sharing a starting letter. None contains '#', which the tests use as a sure
        // mistake.
        words.text = "rocket\nmeteor\ncomet\nplanet\nsaturn\nlunar\norbit\ngalaxy";
        Wordloom::TextExtractor extractor;
        extractor._sourceFile = &words;
        texts._textExtractors.push_back(extractor);
        // Must follow the push above, since the texts are worked out from the extractors present
        // at this call. The extractor points at words, so that member has to outlive the
        // collection's use of it.
        texts.EvaluateTexts();

        Engine::Scene& s = *driver.scene;
        auto& shipObject = s.CreateObject("Ship");
        if (shipCollides) shipObject.AddComponent<Engine::CircleCollider2D>().radius = 0.5f;
        auto& shipAudio = shipObject.AddComponent<Engine::AudioSource>();
        shipAudio.mixer = &mixer;
        ship = &shipObject.AddComponent<AT::PlayerShip>();
        laser = &s.CreateObject("Laser", &shipObject.transform()).AddComponent<Engine::LineRenderer>();
        // Off from the start, so finding it enabled later proves that a shot was fired.
        laser->SetEnabled(false);
        ship->_laserRenderer = laser;
        ship->_laserSound = laserClip.get();
        ship->_remains = Remains("Wreck", 1);

        auto& managerObject = s.CreateObject("Manager");
        statistics = &managerObject.AddComponent<Wordloom::InputSequenceStatistics>();
        auto& audio = managerObject.AddComponent<Engine::AudioSource>();
        audio.mixer = &mixer;
        manager = &managerObject.AddComponent<AT::AsteroidGameManager>();
        manager->_player = ship;
        manager->_statistics = statistics;
        manager->_audioSource = &audio;
        manager->_inputErrorSound = errorClip.get();

        auto& resultsObject = s.CreateObject("Results");
        resultsLabel = &resultsObject.AddComponent<Engine::Label>();
        results = &resultsObject.AddComponent<AT::ResultsPanel>();
        results->_displayText = resultsLabel;
        results->_preferences = &prefs;
        // Hidden until the manager shows it at the end of the game; the tests read its active flag
        // to tell when that happens.
        resultsObject.SetActive(false);
        manager->_resultsMenu = results;

        auto& overlayObject = s.CreateObject("Overlay");
        overlay = &overlayObject.AddComponent<Wordloom::SequenceOverlay>();
        overlay->_sequenceEntityPrefab = [](Engine::Scene& scene, Engine::Transform& parent) -> Wordloom::SequenceOverlayEntity& {
            auto& go = scene.CreateObject("Label", &parent);
            go.AddComponent<Wordloom::InputSequence>();
            return go.AddComponent<Wordloom::SequenceOverlayEntity>();
        };

        auto& spawnerObject = s.CreateObject("Spawner");
        spawner = &spawnerObject.AddComponent<AT::AsteroidSpawner>();
        spawner->_player = ship;
        spawner->_sequenceOverlay = overlay;
        spawner->_texts = &texts;
        spawner->_asteroidTemplate = Engine::Prefab<AT::Asteroid>{[this](Engine::Scene& scene) -> AT::Asteroid& {
            auto& go = scene.CreateObject("Asteroid");
            go.AddComponent<Engine::Rigidbody2D>().gravityScale = 0;
            // With the ship's 0.5 this makes contact when the centres are 0.95 apart, which sets
            // how long an asteroid's trip lasts.
            go.AddComponent<Engine::CircleCollider2D>().radius = 0.45f;
            auto& asteroid = go.AddComponent<AT::Asteroid>();
            asteroid._remains = Remains("Debris", 1);
            return asteroid;
        }};
    }
    // The world goes before its scene, and the scene before the sounds, words and store it points at.
    ~AsteroidGameTest() override {
        // Members are destroyed in reverse order of declaration, so without these two resets the
        // scene, held by the first member, would outlive the clips, words and preferences its
        // components point at.
        world.reset();
        driver.scene.reset();
    }

    // Builds a prefab for an object that removes itself after the given seconds. The name is
    // captured by value because the lambda runs long after this call has returned, and Count()
    // later finds the object by that name.
    static Engine::Prefab<AT::SelfDestruct> Remains(std::string name, float seconds) {
        return Engine::Prefab<AT::SelfDestruct>{[name, seconds](Engine::Scene& scene) -> AT::SelfDestruct& {
            auto& d = scene.CreateObject(name).AddComponent<AT::SelfDestruct>();
            d._secondsToExist = seconds;
            return d;
        }};
    }
    std::vector<AT::Asteroid*> Asteroids() const { return driver.scene->FindAll<AT::Asteroid>(); }
    // Objects already marked destroyed are skipped, so the count is right even if the scene still
    // lists them.
    int Count(const std::string& name) const {
        int n = 0;
        for (AT::SelfDestruct* d : driver.scene->FindAll<AT::SelfDestruct>())
            if (d->gameObject().name == name && !d->IsDestroyed()) ++n;
        return n;
    }
    // Queues the whole text and runs one frame, so several characters are handled within the same
    // frame.
    void Type(std::u16string text) {
        driver.input.QueueText(std::move(text));
        driver.Step();
    }
    int Played(const std::string& clip) const {
        int n = 0;
        for (const std::string& c : output.PlayedClips()) n += c == clip;
        return n;
    }
    // Accepted and rejected keystrokes as the sequence manager announces them.
    static void Announce(int accepted, int rejected) {
        // The events are raised directly, so no label or real key press is needed and exact counts
        // of right and wrong characters can be set up.
        for (int i = 0; i < accepted; ++i) InputSequenceManager::OnInputAccepted().Invoke();
        for (int i = 0; i < rejected; ++i) InputSequenceManager::OnInputRejected().Invoke();
    }

    // Has to stay the first member: the typing context below is initialised from its scene, and
    // the world is built on that scene in the constructor.
    TestSupport::FrameDriver driver;
    Wordloom::ScopedTypingContext context{driver.scene.get()};
    std::unique_ptr<Engine::PhysicsWorld2D> world;
    Engine::MemoryPreferenceStore prefs;
    Engine::RecordingAudioOutput output;
    Engine::AudioMixer mixer;
    // Owned here; the ship and the manager hold raw pointers to these clips.
    std::unique_ptr<Engine::AudioClip> errorClip, laserClip;
    Wordloom::TextAsset words;
    Wordloom::TextCollection texts;
    // This and the pointers below are borrowed: the scene owns the objects, so they dangle once
    // the destructor has reset it.
    AT::PlayerShip* ship = nullptr;
    Engine::LineRenderer* laser = nullptr;
    Wordloom::InputSequenceStatistics* statistics = nullptr;
    AT::AsteroidGameManager* manager = nullptr;
    AT::ResultsPanel* results = nullptr;
    Engine::Label* resultsLabel = nullptr;
    Wordloom::SequenceOverlay* overlay = nullptr;
    AT::AsteroidSpawner* spawner = nullptr;
};

// A ship that nothing can hit, for runs longer than an asteroid's trip.
class AsteroidSpawnTest : public AsteroidGameTest {
protected:
    AsteroidSpawnTest() : AsteroidGameTest(false) {}
};

// The score is accepted * accepted / (accepted + rejected), cut to a whole number: 7 right and 3
// wrong give 49 / 10 = 4.9, so 4. With no input at all the score must be 0, not a division by
// zero. 286 and 198 give exactly 81796 / 484 = 169, which a slightly low float would truncate to
// 168.
TEST_F(AsteroidGameTest, TheScoreIsTheCorrectCharactersWeightedByAccuracyTruncated) {
    struct Case {
        int accepted, rejected, score;
    };
    // 286 of 484: the product in floats comes out a hair under 169.
    const Case cases[] = {{0, 0, 0}, {10, 0, 10}, {10, 10, 5}, {1, 2, 0}, {7, 3, 4}, {286, 198, 169}};
    driver.Step();
    for (const Case& c : cases) {
        // The counts add up across announcements, so each case must start from zero.
        statistics->Reset();
        Announce(c.accepted, c.rejected);
        EXPECT_EQ(manager->Score(), c.score) << c.accepted << " correct, " << c.rejected << " wrong";
    }
}

// A record has to be strictly better than the stored score: equalling 7 with 7 is no record. A
// score of 0 with nothing stored is none either, and must leave the key absent.
TEST_F(AsteroidGameTest, TheResultsShowTheScoreAndStoreOnlyABetterOne) {
    struct Case {
        int stored;  // -1: nothing stored
        int accepted;
        const char* text;
        int storedAfter;  // -1: still nothing
    };
    const Case cases[] = {
        {-1, 7, "New High Score: 7", 7},
        {7, 7, "Score: 7", 7},
        {9, 7, "Score: 7", 9},
        {-1, 0, "Score: 0", -1},
    };
    driver.Step();
    for (const Case& c : cases) {
        prefs.DeleteAll();
        if (c.stored >= 0) AT::HighScore::SetHighScore(prefs, c.stored);
        // Holds the number of stored keys, 0 or 1 after the wipe above. The check below then
        // expects exactly one key, so a new record replaces the old value instead of adding a
        // second entry.
        const int writesBefore = static_cast<int>(prefs.Values().size());
        statistics->Reset();
        Announce(c.accepted, 0);
        // A fresh panel each time: its text is worked out when it is first shown.
        auto& go = driver.scene->CreateObject("Panel");
        // Kept inactive while it is wired, so the panel has its label and its store before it is
        // first shown.
        go.SetActive(false);
        auto& label = go.AddComponent<Engine::Label>();
        auto& panel = go.AddComponent<AT::ResultsPanel>();
        panel._displayText = &label;
        panel._preferences = &prefs;
        go.SetActive(true);
        driver.Step();
        EXPECT_EQ(label.text(), c.text);
        if (c.storedAfter < 0) {
            // Checks the key itself, because a stored 0 would be a different outcome from nothing
            // stored.
            EXPECT_FALSE(prefs.HasKey(AT::HighScore::_highScoreKey));
        } else {
            EXPECT_EQ(AT::HighScore::GetHighScore(prefs), c.storedAfter);
            EXPECT_EQ(static_cast<int>(prefs.Values().size()), std::max(writesBefore, 1));
        }
        driver.scene->Destroy(go);
    }
}

TEST_F(AsteroidGameTest, TheScoreDisplayShowsTheStoredBestOnceAndTheScoreEveryFrame) {
    AT::HighScore::SetHighScore(prefs, 12);
    driver.Step();
    auto& go = driver.scene->CreateObject("Score");
    auto& best = driver.scene->CreateObject("Best", &go.transform()).AddComponent<Engine::Label>();
    auto& now = driver.scene->CreateObject("Now", &go.transform()).AddComponent<Engine::Label>();
    auto& ui = go.AddComponent<AT::ScoreUI>();
    ui._highScoreDisplay = &best;
    ui._scoreDisplay = &now;
    ui._preferences = &prefs;
    driver.Step();
    EXPECT_EQ(best.text(), "Hi-Score: 12");
    EXPECT_EQ(now.text(), "Score: 0");
    Announce(4, 0);
    // Raising the stored best while the display is up shows that it was read once: the label must
    // stay at 12 while the score label moves on to 4.
    AT::HighScore::SetHighScore(prefs, 40);
    driver.Step();
    EXPECT_EQ(now.text(), "Score: 4");
    EXPECT_EQ(best.text(), "Hi-Score: 12");
}

TEST_F(AsteroidSpawnTest, TheFirstAsteroidComesAfterAboutThreeSecondsAndTheRateAndSpeedGrow) {
    // The rate grows from the first frame, so the first interval ends a little before 3 s: at t with
    // t = 60 / (20 + 0.5 t), about 2.80 s.
    driver.StepSeconds(2.75);
    // At 2.75 s the interval is still 60 / 21.375 = 2.81 s, so nothing is due yet; at 2.85 s it
    // has shrunk to 2.80 s and the first asteroid is out.
    EXPECT_TRUE(Asteroids().empty());
    driver.StepSeconds(0.1);
    EXPECT_EQ(Asteroids().size(), 1u);
    // The spawn falls on the first frame past the exact 2.80 s, hence the slightly later value and
    // the tolerance.
    EXPECT_NEAR(spawner->LastSpawned(), 2.81, 0.02);
    // 2.85 s have already run, so this brings the clock to one minute, where the rate is 20 + 0.5
    // * 60 = 50.
    driver.StepSeconds(60 - 2.85);
    EXPECT_NEAR(spawner->AsteroidsPerMinute(), 50, 0.01);
    EXPECT_NEAR(spawner->AsteroidVelocity(), 0.7, 1e-4);
    // Roughly the integral of the rate over the minute: 20 + 0.5 t per minute, every interval strictly longer.
    EXPECT_GT(Asteroids().size(), 25u);
    // The rate climbs evenly from 20 to 50 and so averages 35 over the minute, which makes 35
    // asteroids the most that fit.
    EXPECT_LT(Asteroids().size(), 36u);
}

TEST_F(AsteroidSpawnTest, AnAsteroidStartsOnTheCircleHeadingForTheShipWithATypeableLabel) {
    // Spawner and ship stand at different points away from the origin, so a circle drawn around
    // the ship, or a heading towards the origin, would fail the checks below.
    spawner->transform().SetPosition({1, 2, 0});
    spawner->_spawnRadius = 4;
    ship->transform().SetPosition({-1, 0, 0});
    driver.Step();
    spawner->_asteroidVelocity = 2;  // after the frame, which grew it
    AT::Asteroid* a = spawner->SpawnAsteroidWithSequence();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &spawner->transform());
    const Vector3 p = a->transform().position();
    EXPECT_NEAR(Vector3::Distance(p, {1, 2, 0}), 4, 1e-4);
    const Vector3 toShip = (Vector3{-1, 0, 0} - p).Normalized();
    const Vector2 v = a->RigidBody()->velocity();
    EXPECT_NEAR(v.x, toShip.x * 2, 1e-4);
    EXPECT_NEAR(v.y, toShip.y * 2, 1e-4);
    // Both are unit vectors, so a dot product of 1 means that the asteroid's up axis points
    // straight at the ship.
    EXPECT_NEAR(Vector3::Dot(a->transform().up(), toShip), 1, 1e-4);
    // The spin may go either way, so its size is compared with the limit.
    EXPECT_LE(std::fabs(a->RigidBody()->angularVelocity()), a->MaxRotation());
    // Stops the test here if the label is missing, since the next line reads the first element.
    ASSERT_EQ(InputSequenceManager::SequenceCount(), 1);
    EXPECT_EQ(InputSequenceManager::Sequences()[0]->transform().parent(), &overlay->transform());
    // Each label starts with a letter no other label claims.
    spawner->SpawnAsteroidWithSequence();
    const auto labels = InputSequenceManager::Sequences();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NE(labels[0]->TextToInput()[0], labels[1]->TextToInput()[0]);
}

TEST_F(AsteroidSpawnTest, CorrectCharactersFireTheLaserAndCompletingTheLabelBlowsTheAsteroidUp) {
    driver.Step();
    AT::Asteroid* a = spawner->SpawnAsteroidWithSequence();
    // Placed straight to the right and stopped, so the ship's expected direction is exactly +x and
    // the target does not drift between frames.
    a->transform().SetPosition({3, 0, 0});
    a->RigidBody()->SetVelocity({0, 0});
    Wordloom::InputSequence* label = InputSequenceManager::Sequences()[0];
    // A copy, because the label is gone once the word is complete and its length is still needed
    // afterwards.
    const std::u16string word = label->TextToInput();

    Type(word.substr(0, 1));
    ASSERT_TRUE(laser->enabled());
    EXPECT_EQ(laser->positions[0], ship->transform().position());
    // The beam ends at a random point near the asteroid, so its distance is checked against the
    // spread, with a little room for rounding.
    EXPECT_LE(Vector3::Distance(laser->positions[1], a->transform().position()), ship->_laserRandomSpread + 1e-4f);
    EXPECT_NEAR(ship->transform().up().x, 1, 1e-4);  // turned to the asteroid
    EXPECT_EQ(Played("laser"), 1);
    driver.StepSeconds(0.15);
    EXPECT_FALSE(laser->enabled());

    // The rest of the word arrives in one frame, yet each character must sound its own shot: for
    // "rocket" that is 1 + 5 = 6 in all.
    Type(word.substr(1));
    EXPECT_EQ(Played("laser"), static_cast<int>(word.size()));
    EXPECT_TRUE(Asteroids().empty());
    EXPECT_EQ(Count("Debris"), 1);
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    // The debris was built to last 1 s, so it must be gone by now.
    driver.StepSeconds(1.1);
    EXPECT_EQ(Count("Debris"), 0);
}

TEST_F(AsteroidGameTest, AMistakePlaysTheErrorSoundWhileTheGameRuns) {
    driver.Step();
    spawner->SpawnAsteroidWithSequence();
    Type(u"#");
    EXPECT_EQ(Played("error"), 1);
    EXPECT_EQ(statistics->RejectedInputs(), 1);
}

TEST_F(AsteroidGameTest, AHitEndsTheGameAndTheResultsComeAfterTheDelayWithTheTimeStopped) {
    // A short, fast trip: contact comes 0.95 from the ship's centre, so 2.05 units at about 3 per
    // second take roughly 0.7 s.
    spawner->_spawnRadius = 3;
    spawner->_asteroidVelocity = 3;
    // The launch comes at about 2.80 s, so the asteroid has flown for only about 0.25 s here and
    // is still clear of the ship.
    driver.StepSeconds(3.05);  // the first asteroid is launched
    ASSERT_EQ(Asteroids().size(), 1u);
    // Type a correct first letter so that the score is not zero.
    Type(InputSequenceManager::Sequences()[0]->TextToInput().substr(0, 1));
    // Shared by both waiting loops as a frame limit, so a hit or a results panel that fails to
    // come ends in a failed assertion instead of an endless loop.
    int frames = 0;
    while (manager->IsRunning && frames++ < 120) driver.Step();
    ASSERT_FALSE(manager->IsRunning) << "the asteroid never reached the ship";
    // Taken before any further frame, because the delay of the results is measured from the hit.
    const double hitTime = driver.scene->time().TimeSinceStart();

    EXPECT_FALSE(ship->gameObject().activeSelf());
    EXPECT_EQ(Count("Wreck"), 1);
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    // Typing now does nothing: no laser, no error sound, no statistics.
    const int lasers = Played("laser");
    Type(u"#");
    Type(u"r");
    EXPECT_EQ(Played("error"), 0);
    EXPECT_EQ(Played("laser"), lasers);
    // The one input is the correct letter from before the hit; the two typed since then must not
    // count.
    EXPECT_EQ(statistics->TotalInputs(), 1);
    // No new asteroid while the game is over.
    driver.StepSeconds(1.5);
    // The asteroid that struck the ship stays in the scene, and it is the rock whose position is
    // checked at the end.
    EXPECT_EQ(Asteroids().size(), 1u);
    // 1.5 s after the hit is still inside the 2 s delay: the panel is hidden and time runs at
    // normal speed.
    EXPECT_FALSE(results->gameObject().activeSelf());
    EXPECT_EQ(driver.scene->time().TimeScale(), 1);

    while (!results->gameObject().activeSelf() && frames++ < 400) driver.Step();
    ASSERT_TRUE(results->gameObject().activeSelf());
    EXPECT_NEAR(driver.scene->time().TimeSinceStart() - hitTime, 2.0, 0.05);
    EXPECT_EQ(driver.scene->time().TimeScale(), 0);
    // The panel works out its text in a frame after it is shown, and that must happen even with
    // the time scale at 0. One right letter and no mistakes score 1.
    driver.Step();
    EXPECT_EQ(resultsLabel->text(), "New High Score: 1");
    EXPECT_EQ(AT::HighScore::GetHighScore(prefs), 1);

    // The time stands: the rock no longer moves, the clock no longer runs.
    const double stopped = driver.scene->time().TimeSinceStart();
    const Vector3 rock = Asteroids()[0]->transform().position();
    // Frames go on being stepped, but with a time scale of 0 they add nothing to the scene's
    // clock, so the values can be compared exactly.
    driver.StepSeconds(1);
    EXPECT_EQ(driver.scene->time().TimeSinceStart(), stopped);
    EXPECT_EQ(Asteroids()[0]->transform().position(), rock);
    manager->Unpause();
    EXPECT_EQ(driver.scene->time().TimeScale(), 1);
}

}  // namespace
