// The typing engine's sample scenes: the text changer, the overlay example and the interactive demo, each
// built as a small scene of its own and typed through the frame driver.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TypingFixture.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Wordloom/Scenes/BasicSetup/SequenceOverlayExample.h"
#include "Wordloom/Scenes/Demo/DemoAnchor.h"
#include "Wordloom/Scenes/Demo/DemoManager.h"
#include "Wordloom/Scenes/Demo/DemoUI.h"
#include "Wordloom/Scenes/TextChanger.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/TextAsset.h"
#include "Wordloom/Scripts/Text/TextCollection.h"
#include "Wordloom/Scripts/Util/InputSequenceWPM.h"

namespace {

using Engine::Vector3;
using Wordloom::InputSequence;
using Wordloom::InputSequenceManager;

// --- The text changer ------------------------------------------------------------------------------------

class TextChangerTest : public WordloomTest::TypingTest {};

// AddSequence alone leaves a sequence unregistered, so the count of 1 after the first Step comes
// from the changer, which sets its first text and registers the sequence itself.
TEST_F(TextChangerTest, TheTextsCycleInOrderAndTheSequenceStaysTypeable) {
    InputSequence& sequence = AddSequence(u"placeholder");
    auto& changer = driver.scene->CreateObject("changer").AddComponent<Wordloom::TextChanger>();
    changer._texts = {u"ab", u"cd", u"ef"};
    changer._sequence = &sequence;
    driver.Step();
    EXPECT_EQ(sequence.TextToInput(), u"ab");
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 1);
    // Typing the shown text completes it and brings up the next: ab gives cd, cd gives ef, ef
    // wraps round to ab, and the fourth pass shows that the second round runs like the first.
    for (const char16_t* expected : {u"cd", u"ef", u"ab", u"cd"}) {
        Type(sequence.TextToInput());
        EXPECT_EQ(Utf8(sequence.TextToInput()), Utf8(expected));
        EXPECT_EQ(sequence.Progress(), 0);
        // A count of exactly 1 rules out both a sequence left unregistered after its completion
        // and one registered a second time.
        EXPECT_EQ(InputSequenceManager::SequenceCount(), 1);
    }
}

// Each changer lacks one half of what it needs: the first has a sequence but no texts, the second
// texts but no sequence. Neither may touch the sequence's text or register it, and an index of -1
// means that no text has been put up yet.
TEST_F(TextChangerTest, WithoutTextsOrSequenceNothingIsPutUp) {
    InputSequence& sequence = AddSequence(u"kept");
    auto& empty = driver.scene->CreateObject("empty").AddComponent<Wordloom::TextChanger>();
    empty._sequence = &sequence;
    auto& noSequence = driver.scene->CreateObject("none").AddComponent<Wordloom::TextChanger>();
    noSequence._texts = {u"ab"};
    driver.Step();
    EXPECT_EQ(sequence.TextToInput(), u"kept");
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    EXPECT_EQ(empty.Index(), -1);
}

// The sequence outlives the changer here. A handler left on its completion event would call into a
// destroyed component when the text is typed, so the changer has to take its handler off as it
// goes.
TEST_F(TextChangerTest, AChangerDestroyedBeforeItsSequenceLeavesNoHandler) {
    InputSequence& sequence = AddSequence(u"x");
    auto& changer = driver.scene->CreateObject("changer").AddComponent<Wordloom::TextChanger>();
    changer._texts = {u"ab", u"cd"};
    changer._sequence = &sequence;
    driver.Step();
    driver.scene->Destroy(changer.gameObject());
    driver.Step();
    EXPECT_EQ(sequence.OnCompletedAction.Count(), 0u);
    Type(u"ab");  // completes without a changer: unregistered, text kept
    EXPECT_EQ(sequence.TextToInput(), u"ab");
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
}

// --- A scene with a camera, an overlay and a word list ---------------------------------------------------

class OverlaySceneTest : public WordloomTest::TypingTest {
protected:
    // Nothing is stepped in here, so a test can still change the settings, the texts or the counts
    // before the first frame acts on them.
    void SetUp() override {
        auto& cameraObject = driver.scene->CreateObject("Camera");
        cameraObject.tag = std::string(Engine::Camera::kMainCameraTag);
        cameraObject.transform().SetPosition({0, 0, -20});
        cameraObject.AddComponent<Engine::Camera>();

        auto& root = driver.scene->CreateObject("Overlay");
        root.AddComponent<Engine::Canvas>().screenSize = {1280, 720};
        auto& bounds = root.AddComponent<Engine::RectTransform>();
        settings = &root.AddComponent<Wordloom::OverlaySettings>();
        overlay = &root.AddComponent<Wordloom::SequenceOverlay>();
        overlay->_settings = settings;
        overlay->_entityBounds = &bounds;
        // The prefab is a function that builds a new label under the parent it is given. The
        // entity, its rect and its InputSequence all sit on that one object, and the reference
        // returned is to the entity in the scene.
        overlay->_sequenceEntityPrefab = [](Engine::Scene& scene, Engine::Transform& parent) -> Wordloom::SequenceOverlayEntity& {
            auto& go = scene.CreateObject("label", &parent);
            auto& rect = go.AddComponent<Engine::RectTransform>();
            // With both anchors on the same point the rect does not stretch with its parent, so
            // sizeDelta is the whole size, 100 by 40.
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.sizeDelta = {100, 40};
            go.AddComponent<InputSequence>();
            auto& entity = go.AddComponent<Wordloom::SequenceOverlayEntity>();
            entity._rect = &rect;
            return entity;
        };

        // Every word starts with its own letter, so each new label can claim a letter of its own.
        words.text = "apple\nbread\ncandle\ndrum\neagle\nfern\ngrape\nhill\nink\njam\nkite\nlamp\nmoon\nnest\n";
        // The collection stores the extractor by value, but the extractor only points at the word
        // file, so that file has to live as long as the collection. EvaluateTexts comes last
        // because it builds the pool from the extractors set by then.
        Wordloom::TextExtractor extractor;
        extractor._sourceFile = &words;
        collection._textExtractors = {extractor};
        collection.EvaluateTexts();
    }
    // The registered label whose text starts with `initial`, or nullptr.
    static InputSequence* LabelStartingWith(char16_t initial) {
        // The empty check has to come first, since front() on an empty string is undefined.
        for (InputSequence* s : InputSequenceManager::Sequences())
            if (!s->TextToInput().empty() && s->TextToInput().front() == initial) return s;
        return nullptr;
    }
    // Returns nullptr when nothing is registered. Tests that dereference the result directly
    // depend on a label being up at that point.
    static InputSequence* FirstLabel() {
        const auto sequences = InputSequenceManager::Sequences();
        return sequences.empty() ? nullptr : sequences.front();
    }

    // Declared before the collection that reads it, so it is also destroyed after it.
    Wordloom::TextAsset words;
    Wordloom::TextCollection collection;
    // The scene owns both components; these pointers only borrow them.
    Wordloom::OverlaySettings* settings = nullptr;
    Wordloom::SequenceOverlay* overlay = nullptr;
};

// --- The overlay example ---------------------------------------------------------------------------------

class SequenceOverlayExampleTest : public OverlaySceneTest {
protected:
    // The count is a float because the example accepts fractions. The fields are filled in before
    // the first Step, where the example spawns its targets, so a caller may still swap _texts
    // after this returns.
    Wordloom::BasicSetup::SequenceOverlayExample& AddExample(float count) {
        auto& go = driver.scene->CreateObject("example");
        auto& example = go.AddComponent<Wordloom::BasicSetup::SequenceOverlayExample>();
        example._objectCount = count;
        example._sequenceOverlay = overlay;
        example._texts = &collection;
        return example;
    }
    // The targets are the example's children. One already marked as destroyed can still hang under
    // its parent, so it is filtered out to count live targets only.
    static std::vector<Engine::Transform*> Targets(const Engine::Component& example) {
        std::vector<Engine::Transform*> out;
        for (Engine::Transform* child : example.transform().children())
            if (!child->gameObject().IsDestroyed()) out.push_back(child);
        return out;
    }
};

// A count of 2.5 must give three targets, not two, and each of them a label that is both spawned
// by the overlay and registered for typing.
TEST_F(SequenceOverlayExampleTest, AFractionalCountRoundsUpAndEveryTargetGetsARegisteredLabelInTheSphere) {
    auto& example = AddExample(2.5f);
    driver.Step();
    const auto targets = Targets(example);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 3);
    EXPECT_EQ(overlay->SpawnedSequences().size(), 3u);
    for (Engine::Transform* t : targets) {
        EXPECT_EQ(t->gameObject().name, "Target Object");
        // The small tolerance allows for float rounding on a point that lies right at the sphere's
        // surface.
        EXPECT_LE(t->position().Length(), example._spawnRadius + 1e-4f);
    }
    // Three different first letters: any label can be started without another claiming the key.
    std::vector<char16_t> initials;
    for (InputSequence* s : InputSequenceManager::Sequences()) initials.push_back(s->TextToInput().front());
    std::sort(initials.begin(), initials.end());
    // After sorting, equal letters stand side by side, so finding no adjacent pair means that no
    // letter occurs twice.
    EXPECT_EQ(std::adjacent_find(initials.begin(), initials.end()), initials.end());
}

// The counts must be back at three straight after the last character, with no further Step: the
// completed target goes and its replacement arrives with a label already registered.
TEST_F(SequenceOverlayExampleTest, CompletingALabelReplacesItsTargetInTheSameFrame) {
    auto& example = AddExample(3);
    driver.Step();
    InputSequence* label = FirstLabel();
    ASSERT_NE(label, nullptr);
    const std::u16string text = label->TextToInput();
    // A Ref turns false once its object is destroyed, which a plain pointer could not show;
    // reading through one after the typing would be undefined.
    Engine::Ref<Engine::GameObject> target;
    // Finds the target behind the overlay's first label, taken to be the same label as the first
    // registered one. If no target matches, the Ref stays empty and the assertion below stops the
    // test.
    for (Engine::Transform* t : Targets(example))
        if (overlay->SpawnedSequences().front()->Target() == t) target = &t->gameObject();
    ASSERT_TRUE(target);

    Type(text);
    EXPECT_FALSE(target);  // destroyed
    EXPECT_EQ(Targets(example).size(), 3u);
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 3);
    EXPECT_EQ(overlay->SpawnedSequences().size(), 3u);
}

// Targets do not depend on texts: both still appear, only without labels. The completion event
// belongs to the static manager and outlives the example, so a handler left on it would be called
// after the example is gone.
TEST_F(SequenceOverlayExampleTest, AnEmptyCollectionPutsUpNoLabelAndTheExampleLeavesNoHandlerBehind) {
    Wordloom::TextCollection empty;
    auto& example = AddExample(2);
    example._texts = &empty;
    driver.Step();
    EXPECT_EQ(Targets(example).size(), 2u);
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    driver.scene->Destroy(example.gameObject());
    driver.Step();
    EXPECT_EQ(InputSequenceManager::OnSequenceCompleted().Count(), 0u);
}

// --- The interactive demo --------------------------------------------------------------------------------

const std::vector<Engine::Color> kFourColours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

// Adds the demo's manager, its anchor parent and a recording sound output to the overlay scene.
// Tests read the sounds back as clip names, in the order they were played.
class DemoTest : public OverlaySceneTest {
protected:
    void SetUp() override {
        OverlaySceneTest::SetUp();
        // The count is static and carries over from one test to the next. Without the reset the
        // first anchor would not start at the first colour.
        Wordloom::Demo::DemoAnchor::_spawnCount = 0;
        mixer.SetOutput(&sound);
        // The clips hold no samples; the tests only compare their names.
        succeeded = clips.Add(Engine::GenerateClip("accepted", {}));
        failed = clips.Add(Engine::GenerateClip("rejected", {}));
        click = clips.Add(Engine::GenerateClip("click", {}));

        auto& parentObject = driver.scene->CreateObject("Anchors");
        parent = &parentObject.AddComponent<Wordloom::Demo::DemoAnchorParent>();
        parent->_angleRotatedPerSecond = 0;  // still, unless a test turns it

        auto& managerObject = driver.scene->CreateObject("DemoManager");
        managerObject.AddComponent<Engine::AudioSource>().mixer = &mixer;
        manager = &managerObject.AddComponent<Wordloom::Demo::DemoManager>();
        // The anchor is created without a parent, and placing it under _anchorParent is left to
        // the manager. Its renderer and colours are in place by the time the reference is
        // returned.
        manager->_anchorObject = Engine::Prefab<Wordloom::Demo::DemoAnchor>([](Engine::Scene& s) -> Wordloom::Demo::DemoAnchor& {
            auto& go = s.CreateObject("Anchor");
            go.AddComponent<Engine::MeshRenderer>().shape = Engine::PrimitiveShape::Sphere;
            auto& anchor = go.AddComponent<Wordloom::Demo::DemoAnchor>();
            anchor._colors = kFourColours;
            return anchor;
        });
        manager->_sequenceOverlay = overlay;
        manager->_overlaySettings = settings;
        manager->_texts = &collection;
        manager->_anchorParent = &parentObject.transform();
        manager->_inputSucceededClip = succeeded;
        manager->_inputFailedClip = failed;
    }
    // The panel, with one toggle per setting (all on unless `on` says otherwise).
    Wordloom::Demo::DemoUI& AddUI(bool on = true) {
        // The toggles are created and wired before the frame in which the panel first applies
        // them, so their state here decides the settings the demo starts with.
        auto& go = driver.scene->CreateObject("Panel");
        go.AddComponent<Engine::AudioSource>().mixer = &mixer;
        auto& ui = go.AddComponent<Wordloom::Demo::DemoUI>();
        auto toggle = [&](const char* name) {
            auto& t = driver.scene->CreateObject(name, &go.transform()).AddComponent<Engine::Toggle>();
            // Sets the starting state without raising the change event, so no click is played and
            // no setting changes while the panel is still being put together.
            t.SetIsOnWithoutNotify(on);
            return &t;
        };
        ui._useSoftMovementToggle = toggle("soft");
        ui._useOverlapAvoidanceToggle = toggle("avoid");
        ui._useDistanceScalingToggle = toggle("scale");
        ui._restrictToParentToggle = toggle("restrict");
        ui._sequenceRespawnToggle = toggle("respawn");
        ui._interactionClip = click;
        return ui;
    }
    std::vector<Engine::GameObject*> Anchors() const {
        std::vector<Engine::GameObject*> out;
        for (auto* a : driver.scene->FindAll<Wordloom::Demo::DemoAnchor>()) out.push_back(&a->gameObject());
        return out;
    }
    void TypeEveryLabel() {
        // Each pass completes one label, so with respawn off ten labels need ten passes. The limit
        // of 100 ends the loop should completed labels keep being replaced. FirstLabel cannot be
        // null here because the count is checked first.
        for (int guard = 0; guard < 100 && InputSequenceManager::SequenceCount() > 0; ++guard) Type(FirstLabel()->TextToInput());
    }

    // The library holds the clips that the three clip pointers below refer to. The output is
    // declared before the mixer that writes to it, so it is destroyed after the mixer.
    Engine::AudioClipLibrary clips;
    Engine::RecordingAudioOutput sound;
    Engine::AudioMixer mixer;
    const Engine::AudioClip* succeeded = nullptr;
    const Engine::AudioClip* failed = nullptr;
    const Engine::AudioClip* click = nullptr;
    Wordloom::Demo::DemoAnchorParent* parent = nullptr;
    Wordloom::Demo::DemoManager* manager = nullptr;
};

TEST_F(DemoTest, ConsecutiveAnchorsCycleThroughTheColoursInsideTheCube) {
    driver.Step();
    const auto anchors = Anchors();
    ASSERT_EQ(anchors.size(), 10u);
    // The colour index is the spawn number modulo four: anchor 4 starts again at colour 0, and
    // anchor 9 takes colour 1.
    const int expected[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        EXPECT_EQ(anchors[i]->GetComponent<Engine::MeshRenderer>()->color, kFourColours[static_cast<std::size_t>(expected[i])]) << i;
        EXPECT_EQ(anchors[i]->transform().parent(), manager->_anchorParent);
        const Vector3 p = anchors[i]->transform().position();
        // The largest absolute coordinate is compared, not the length, because the bounds are a
        // cube: a point near a corner is further from the centre than the range and still inside.
        EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), manager->_positionRange);
    }
    EXPECT_EQ(Wordloom::Demo::DemoAnchor::_spawnCount, 10);
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 10);
}

// Covers both sides of the respawn switch: on, a completed label is replaced and the count stays
// at ten; off, typing drains the scene. A label added by hand afterwards must not be replaced
// either.
TEST_F(DemoTest, WithRespawnOnACompletedLabelIsReplacedAndWithItOffTheSceneEmpties) {
    driver.Step();
    Type(FirstLabel()->TextToInput());
    driver.Step();  // the destroyed anchor is gone at the end of the frame
    EXPECT_EQ(Anchors().size(), 10u);
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 10);

    manager->SetRespawn(false);
    TypeEveryLabel();
    driver.Step();
    EXPECT_TRUE(Anchors().empty());
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);

    // The panel applies its toggles when it wakes, so one with everything on would switch respawn
    // back on and the last label would be replaced.
    auto& ui = AddUI(false);  // respawn stays off
    ui.AddSequence();
    driver.Step();
    EXPECT_EQ(Anchors().size(), 1u);
    Type(FirstLabel()->TextToInput());
    driver.Step();
    EXPECT_TRUE(Anchors().empty());
}

// Clearing takes the labels away from the typing but leaves them on the screen, so the overlay
// still holds ten entities while none of them is registered.
TEST_F(DemoTest, AfterClearingTypingDoesNothingUntilNewLabelsArrive) {
    auto& ui = AddUI();
    driver.Step();
    ui.ClearSequences();
    sound.Clear();
    std::vector<int> progress;
    for (auto* e : overlay->SpawnedSequences()) progress.push_back(e->Sequence()->Progress());
    // These are the first letters of all fourteen words in the list, so any label still registered
    // would accept one of them and show progress or play a clip.
    Type(u"abcdefghijklmn");
    // With nothing registered a character is neither accepted nor rejected, so not even the
    // rejected clip is played.
    EXPECT_TRUE(sound.PlayedClips().empty());
    std::vector<int> after;
    for (auto* e : overlay->SpawnedSequences()) after.push_back(e->Sequence()->Progress());
    EXPECT_EQ(after, progress);
    EXPECT_EQ(overlay->SpawnedSequences().size(), 10u);  // still on the screen

    ui.AddSequence();
    // Only the new label counts, although the ten cleared ones are still shown.
    ASSERT_EQ(InputSequenceManager::SequenceCount(), 1);
    InputSequence* fresh = FirstLabel();
    sound.Clear();
    Type(fresh->TextToInput().substr(0, 1));
    EXPECT_EQ(fresh->Progress(), 1);
    EXPECT_EQ(sound.PlayedClips(), std::vector<std::string>{"accepted"});
}

TEST_F(DemoTest, AcceptedAndRejectedCharactersPlayTheirClipsUntilTheManagerGoes) {
    driver.Step();
    InputSequence* label = FirstLabel();
    const std::u16string text = label->TextToInput();
    sound.Clear();
    // The first character starts the label and is accepted; no word contains "#", so it is
    // rejected. One clip per character, in the order typed.
    Type(text.substr(0, 1) + u"#");
    EXPECT_EQ(sound.PlayedClips(), (std::vector<std::string>{"accepted", "rejected"}));

    // The accepted and rejected events are static and outlive the manager, so it has to remove its
    // handlers when it is destroyed.
    driver.scene->Destroy(manager->gameObject());
    driver.Step();
    EXPECT_EQ(InputSequenceManager::OnInputAccepted().Count(), 0u);
    EXPECT_EQ(InputSequenceManager::OnInputRejected().Count(), 0u);
    EXPECT_EQ(label->OnCompletedAction.Count(), 1u);  // the overlay's own handler alone
}

TEST_F(DemoTest, TheTogglesApplyTheirStateWhenThePanelWakesAndOnEachChange) {
    // A value other than zero, so that the zero read below can only come from the toggle being
    // off.
    settings->_movementSmoothness = 3;
    auto& ui = AddUI(false);
    driver.Step();
    EXPECT_EQ(settings->MovementSmoothness(), 0);
    EXPECT_EQ(settings->AvoidanceStrength(), 0);
    EXPECT_FALSE(settings->UseDistanceScaling());
    EXPECT_FALSE(settings->RemainWithinBounds());
    EXPECT_FALSE(manager->Respawn());
    EXPECT_TRUE(sound.PlayedClips().empty());  // applying the first state is no interaction

    ui._useSoftMovementToggle->SetIsOn(true);
    ui._useOverlapAvoidanceToggle->SetIsOn(true);
    ui._restrictToParentToggle->SetIsOn(true);
    ui._sequenceRespawnToggle->SetIsOn(true);
    // Switching on sets the panel's own value of 0.5 and does not bring back the 3 from before.
    EXPECT_EQ(settings->MovementSmoothness(), 0.5f);
    EXPECT_EQ(settings->AvoidanceStrength(), 25);
    EXPECT_TRUE(settings->RemainWithinBounds());
    EXPECT_TRUE(manager->Respawn());
    // Four toggles were switched, so four clicks are heard; distance scaling was left alone.
    EXPECT_EQ(sound.PlayedClips(), std::vector<std::string>(4, "click"));
}

TEST_F(DemoTest, SwitchingDistanceScalingOffResetsEveryLabelAtOnceAndOnScalesThemAgain) {
    // The camera stands 20 units from the origin, so the anchors around the origin fall in the far
    // range and all labels share one scale.
    settings->_distanceScaleSettings = {1, 1, 2, 0.5f};  // every anchor beyond 2 units is scaled by half
    auto& ui = AddUI();
    driver.Step(2);
    for (auto* e : overlay->SpawnedSequences()) EXPECT_EQ(e->transform().localScale().x, 0.5f);

    ui._useDistanceScalingToggle->SetIsOn(false);
    // Checked before any Step: the switch itself has to reset the labels. The check after the next
    // Step then shows that the overlay does not scale them again.
    for (auto* e : overlay->SpawnedSequences()) EXPECT_EQ(e->transform().localScale(), Vector3::One());
    driver.Step();
    for (auto* e : overlay->SpawnedSequences()) EXPECT_EQ(e->transform().localScale(), Vector3::One());

    ui._useDistanceScalingToggle->SetIsOn(true);
    driver.Step();
    for (auto* e : overlay->SpawnedSequences()) EXPECT_EQ(e->transform().localScale().x, 0.5f);
}

// Turning about the vertical axis through the origin keeps an anchor's height and its distance
// from the origin, so both are compared before and after the turn.
TEST_F(DemoTest, TheAnchorsCircleTheOriginAndThePanelTurnsTheCameraAndTheSpeed) {
    auto& ui = AddUI();
    driver.Step();
    Engine::Transform& anchor = *Anchors().front()->transform().parent()->children().front();
    const Vector3 before = anchor.position();
    ui.SetRotationSpeed(90);
    EXPECT_EQ(parent->AngleRotatedPerSecond(), 90);
    driver.StepSeconds(1);
    const Vector3 after = anchor.position();
    EXPECT_NEAR(after.Length(), before.Length(), 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    // The angle between the two positions seen from above, so y is left out. The clamp matters:
    // rounding can push the quotient slightly past 1, and acos would then return NaN.
    const float turned = std::acos(std::clamp((before.x * after.x + before.z * after.z) /
                                                  (std::hypot(before.x, before.z) * std::hypot(after.x, after.z)),
                                              -1.0f, 1.0f));
    // At 90 degrees per second, one second makes a quarter turn. The tolerance of one degree
    // leaves room for time passing in whole frames.
    EXPECT_NEAR(turned * 180 / 3.14159265f, 90, 1);

    Engine::Camera* camera = Engine::Camera::Main(*driver.scene);
    // The tilt and roll are set to values other than zero to show that the panel replaces only the
    // horizontal angle and keeps the other two.
    camera->transform().SetEulerAngles({20, 0, 10});
    ui.SetCamerHorizontalAngle(45);
    const Vector3 e = camera->transform().eulerAngles();
    EXPECT_NEAR(e.x, 20, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST_F(DemoTest, TheSpeedLabelReadsTheTimerOncePerFrame) {
    auto& go = driver.scene->CreateObject("Statistics");
    auto& statistics = go.AddComponent<Wordloom::Demo::DemoStatisticsUI>();
    statistics._wpmTimer = &go.AddComponent<Wordloom::InputSequenceWPM>();
    statistics._wpmText = &go.AddComponent<Engine::Label>();
    // A twin timer read once per frame: the label must show the same smoothed value.
    auto& twin = driver.scene->CreateObject("twin").AddComponent<Wordloom::InputSequenceWPM>();
    float twinKpm = 0;
    // The comparison holds only if both timers are read equally often, so the hook stores its one
    // reading per frame and the assertions use that stored value instead of calling KPM() again.
    driver.scene->CreateObject("hook").AddComponent<WordloomTest::UpdateHook>().onUpdate = [&] { twinKpm = twin.KPM(); };
    driver.Step();
    EXPECT_EQ(statistics._wpmText->text(), "0 wpm");
    // Types one character at a time, always the next one the first label expects. Completed labels
    // are replaced, so there is a first label on each pass.
    for (int i = 0; i < 40; ++i) Type(FirstLabel()->TextToInput().substr(FirstLabel()->Progress(), 1));
    EXPECT_GT(twinKpm, 0);
    // Five keys count as one word: 272 keys per minute are 54.4 words and show as "54 wpm".
    EXPECT_EQ(statistics._wpmText->text(), std::to_string(std::lround(twinKpm / 5)) + " wpm");
}

}  // namespace
