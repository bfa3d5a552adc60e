// Letter bubbles: one per character, one a second; the pool's limit; a burst types the letter and brings a
// replacement; the close; a bubble placed touching another is moved before it is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Transform.h"
#include "Engine/UI/Label.h"
#include "FrameDriver.h"
#include "Scripts/Models/Bubbles/BubbleGenerator.h"
#include "Scripts/Models/Bubbles/BubblePool.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Models = Assets::Scripts::Models;
using Enum::LevelManagerEvents;

// Announces the mode's start and close to the generator, as the tower mode does.
class Announcer : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    // The text is needed only for the start, where it becomes the sequence of letters to launch; a
    // close is raised with an empty one.
    void Raise(LevelManagerEvents e, std::u16string text = {}) {
        Packer args;
        args.Event = e;
        args.Sequence = std::move(text);
        RaiseOnTriggered(args);
    }
};

// Events run along a chain here: the announcer raises the mode's start and close, the generator
// listens to it, and the pool listens to the generator. The tests drive the first link and read
// the result at the other two.
class Bubbles : public ::testing::Test {
protected:
    // The pool size is a parameter so that a derived fixture can make the pool run out; twelve is
    // more than any test here needs at once.
    explicit Bubbles(int poolSize = 12) {
        auto& holder = scene().CreateObject("Holder");
        holder.transform().SetPosition({0, -50, 0});
        pool = &scene().CreateObject("Pool").AddComponent<Models::BubblePool>();
        // The holder is both the parent of the resting bubbles and their resting place, at y =
        // -50, far from the spawn point.
        pool->_pool = &holder.transform();
        for (int i = 0; i < poolSize; ++i) {
            auto& go = scene().CreateObject("Bubble" + std::to_string(i), &holder.transform());
            // Bubbles start inactive, so one that is active later must have been launched.
            go.SetActive(false);
            auto& bubble = go.AddComponent<Models::BubbleModel>();
            bubble._spriteRenderer = &go.AddComponent<Engine::SpriteRenderer>();
            bubble._text = &go.AddComponent<Engine::Label>();
            // As triggers the bubbles do not block each other physically; contact reaches them
            // through the OnTrigger calls.
            go.AddComponent<Engine::SphereCollider>().isTrigger = true;
            pool->_bubbleModels.push_back(&bubble);
        }
        auto& spawn = scene().CreateObject("Spawn");
        spawn.transform().SetPosition({10, 0, 0});
        announcer = &scene().CreateObject("Mode").AddComponent<Announcer>();
        generator = &scene().CreateObject("Generator").AddComponent<Models::BubbleGenerator>();
        generator->_spawnTransform = &spawn.transform();
        // Only the listed events start or close the generation.
        generator->_invokingEvents = {LevelManagerEvents::OnStartStateLoaded};
        generator->_closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
        generator->_invokers = {Engine::Ref<Engine::Component>(announcer)};
        pool->_invokers = {Engine::Ref<Engine::Component>(generator)};
        // Boot comes last, when the references and invoker lists above are complete.
        scene().Boot();
    }
    Engine::Scene& scene() { return *driver.scene; }
    // Sorted, so that a check does not depend on the order in which the letters were launched.
    [[nodiscard]] std::u16string Letters() const {
        std::u16string out;
        for (auto* b : generator->Models()) out += b->Letter();
        std::sort(out.begin(), out.end());
        return out;
    }
    // A launch place lies within 5 units of the spawn point in x and y, and 3 units in front of it
    // or behind it. For example {13, -4, -3} is an offset of {3, -4, -3} and passes, while the
    // spawn point itself fails because its z offset is 0. The small margins absorb float rounding.
    [[nodiscard]] static bool NearSpawn(const Models::BubbleModel& b) {
        const Engine::Vector3 p = b.transform().position() - Engine::Vector3{10, 0, 0};
        return std::fabs(p.x) <= 5.01f && std::fabs(p.y) <= 5.01f && std::fabs(std::fabs(p.z) - 3) < 0.01f;
    }

    TestSupport::FrameDriver driver{11};
    // Declared after the driver, because members are built in declaration order and the context
    // needs the driver's scene. It is also destroyed first, while that scene still exists.
    Wordloom::ScopedTypingContext context{driver.scene.get()};
    Models::BubblePool* pool = nullptr;
    Announcer* announcer = nullptr;
    Models::BubbleGenerator* generator = nullptr;
};

TEST_F(Bubbles, ThreeCharactersGiveThreeBubblesOneASecond) {
    announcer->Raise(LevelManagerEvents::OnStartStateLoaded, u"aab");
    // The first bubble comes with the start event itself; only the later ones wait for their
    // second.
    EXPECT_EQ(generator->Models().size(), 1u);
    // One extra frame makes sure the one-second wait has really run out.
    driver.StepSeconds(1.0 + TestSupport::FrameDriver::kStep);
    EXPECT_EQ(generator->Models().size(), 2u);
    driver.StepSeconds(1.0);
    ASSERT_EQ(generator->Models().size(), 3u);
    EXPECT_EQ(Letters(), u"aab");
    // Half a second lets the last bubble finish growing before the state of all three is checked.
    driver.StepSeconds(0.5);
    for (auto* b : generator->Models()) {
        EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_TRUE(b->IsGrowed());
        EXPECT_TRUE(b->_spriteRenderer->enabled());
        EXPECT_FALSE(b->_text->text().empty());
    }
    // More time brings no fourth bubble: the text has three characters, and the repeated letter
    // counted twice.
    driver.StepSeconds(5);
    EXPECT_EQ(generator->Models().size(), 3u);
}

TEST_F(Bubbles, ASpacesBubbleShowsTheSpaceSignAndStillTypesASpace) {
    announcer->Raise(LevelManagerEvents::OnStartStateLoaded, u" ");
    ASSERT_EQ(generator->Models().size(), 1u);
    Models::BubbleModel& bubble = *generator->Models().front();
    EXPECT_EQ(bubble.Letter(), u' ');
    // The label gets the visible open box character, since a blank would look like an empty
    // bubble, while Letter keeps the real space for typing.
    EXPECT_EQ(bubble._text->text(), "\u2423");
}

class SmallPool : public Bubbles {
protected:
    SmallPool() : Bubbles(5) {}
};

TEST_F(SmallPool, FiveBubblesForEightLettersAndTheRestGetNone) {
    announcer->Raise(LevelManagerEvents::OnStartStateLoaded, u"abcdefgh");
    // Ten seconds cover the launch times of all eight letters, so the three that are absent are
    // due to the exhausted pool and not to the time.
    driver.StepSeconds(10);
    EXPECT_EQ(generator->Models().size(), 5u);
    EXPECT_EQ(pool->InUse().size(), 5u);
}

TEST_F(Bubbles, ABurstTypesTheLetterAndLaunchesOneWithTheSameLetter) {
    announcer->Raise(LevelManagerEvents::OnStartStateLoaded, u"xy");
    driver.StepSeconds(2);
    Models::BubbleModel* tapped = generator->Models().front();
    // The letter and the index are copied before the tap, because a burst bubble goes back to the
    // pool and can be launched again.
    const char16_t letter = tapped->Letter();
    const int index = tapped->Index;
    std::u16string typed;
    driver.Step();
    // The tap handler's two steps, through the tap interface: pointed, then the letter typed.
    Assets::Scripts::Helpers::InputServices::IInputPointer& pointer = *tapped;
    pointer.OnPointed();
    // The letter is read after OnPointed, so the burst must not clear it; otherwise the tap would
    // type something else.
    Wordloom::WLM_Input::AddInput(std::u16string(1, pointer.Letter()));
    typed = Wordloom::WLM_Input::ReceivedInputs();
    EXPECT_EQ(typed, std::u16string(1, letter));
    ASSERT_EQ(generator->Models().size(), 2u);
    // The replacement is found at the front of the list, where the tapped bubble was, and it
    // carries the same index.
    Models::BubbleModel* replacement = generator->Models().front();
    EXPECT_EQ(replacement->Letter(), letter);
    EXPECT_EQ(replacement->Index, index);
    EXPECT_TRUE(replacement->gameObject().activeSelf());
    EXPECT_TRUE(NearSpawn(*replacement));
    EXPECT_FALSE(replacement->IsGrowed());  // it grows again, hidden first
    EXPECT_EQ(pool->InUse().size(), 2u);
}

TEST_F(SmallPool, ABurstWithoutAReplacementLaunchesNothing) {
    announcer->Raise(LevelManagerEvents::OnStartStateLoaded, u"abcde");
    driver.StepSeconds(5);
    ASSERT_EQ(generator->Models().size(), 5u);
    Models::BubbleModel* tapped = generator->Models().back();
    // All five bubbles are in use, so the tapped one is the only one that could serve as its own
    // replacement. Taking it out of the pool leaves nothing to launch.
    pool->_bubbleModels.erase(std::find(pool->_bubbleModels.begin(), pool->_bubbleModels.end(), tapped));  // the pool cannot answer
    tapped->OnPointed();
    // The burst bubble leaves the list even though nothing takes its place.
    EXPECT_EQ(generator->Models().size(), 4u);
    EXPECT_FALSE(tapped->gameObject().activeSelf());
    tapped->OnPointed();  // no longer listened to
    EXPECT_EQ(generator->Models().size(), 4u);
}

TEST_F(Bubbles, TheCloseHidesEveryBubbleAndReturnsThemToTheHolder) {
    announcer->Raise(LevelManagerEvents::OnStartStateLoaded, u"abcd");
    // After 2.5 s three of the four letters are out, at 0, 1 and 2 s. The close therefore comes
    // while the fourth is still due, and the wait below shows that it was dropped.
    driver.StepSeconds(2.5);
    announcer->Raise(LevelManagerEvents::OnCloseStateLoaded);
    EXPECT_TRUE(generator->Models().empty());
    EXPECT_TRUE(generator->LettersInUse().empty());
    EXPECT_TRUE(pool->InUse().empty());
    // The loop goes over the whole pool, including bubbles that were never launched.
    for (auto* b : pool->_bubbleModels) {
        EXPECT_FALSE(b->gameObject().activeSelf());
        EXPECT_EQ(b->transform().parent(), pool->_pool);
        // The position equals the holder's own, so a returned bubble keeps no offset from the
        // place where it floated.
        EXPECT_EQ(b->transform().position(), (Engine::Vector3{0, -50, 0}));
    }
    driver.StepSeconds(5);
    EXPECT_TRUE(generator->Models().empty());  // the generation stopped
}

TEST_F(Bubbles, ABubblePlacedTouchingAnotherIsMovedBeforeItIsSeen) {
    announcer->Raise(LevelManagerEvents::OnStartStateLoaded, u"ab");
    // The second bubble starts at 1 s, so it is only about 0.05 s into its growth here.
    driver.StepSeconds(1.05);  // the second bubble is in its hidden growth
    ASSERT_EQ(generator->Models().size(), 2u);
    Models::BubbleModel* fresh = generator->Models().back();
    Models::BubbleModel* other = generator->Models().front();
    ASSERT_FALSE(fresh->IsGrowed());
    auto& otherCollider = *other->gameObject().GetComponent<Engine::SphereCollider>();
    // Touching through its whole hidden growth: placed anew at every step, never shown.
    for (int i = 0; i < 30; ++i) {
        const Engine::Vector3 before = fresh->transform().position();
        // The contact is reported by hand, once per frame, so the test does not depend on where
        // the physics finds the bubbles. Each report has to move the bubble and keep the visible
        // growth from starting.
        fresh->OnTriggerStay(otherCollider);
        EXPECT_FALSE(fresh->IsGrowed());
        EXPECT_FALSE(fresh->_spriteRenderer->enabled());
        EXPECT_NE(fresh->transform().position(), before);
        EXPECT_TRUE(NearSpawn(*fresh));
        driver.Step();
    }
    driver.StepSeconds(0.5);  // no more touching: the visible growth follows
    EXPECT_TRUE(fresh->IsGrowed());
    EXPECT_TRUE(fresh->_spriteRenderer->enabled());
    // The growth must end at the full reference scale, however often it was put off.
    EXPECT_EQ(fresh->transform().localScale(), fresh->_referenceScale);
}

TEST_F(Bubbles, AGrownBubbleTouchedIsPushedAwayFromTheOther) {
    announcer->Raise(LevelManagerEvents::OnStartStateLoaded, u"ab");
    driver.StepSeconds(1.6);
    Models::BubbleModel* a = generator->Models().front();
    Models::BubbleModel* b = generator->Models().back();
    ASSERT_TRUE(a->IsGrowed());
    // The two are set half a unit apart along x, with a on the lower side, so the direction away
    // from b is towards smaller x.
    a->transform().SetPosition({10, 0, 3});
    b->transform().SetPosition({10.5f, 0, 3});
    a->OnTriggerEnter(*b->gameObject().GetComponent<Engine::SphereCollider>());
    driver.StepSeconds(3.1);
    // Only the upper bound is checked: an x of 9.5 or an unchanged 10 passes, while 10.2 would
    // mean a move towards b. The 1e-4 allows for float rounding.
    EXPECT_LE(a->transform().position().x, 10.0f + 1e-4f);  // away from b, or held back at the gap
    EXPECT_TRUE(a->IsGrowed());
}

}  // namespace
