/*
 * Checks that the typing engine's shared context follows the life of a scene and leaves nothing
 * behind. The context stays bound while a component that uses it lives, and its registry empties
 * when sequences are freed or the context is reset. Where a test looks at what remains after a
 * scene, ScopedTypingContext is declared outside the driver's block, so the scene dies first and
 * the context is still there to read.
 */
#include "TypingFixture.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/Scripts/Util/TypingEngineAnchor.h"

namespace {

using Wordloom::TypingContext;

TEST(TypingContextBinding, ComponentsBindTheContextToTheirSceneWhileTheyLive) {
    Wordloom::ScopedTypingContext fresh;  // unbound
    {
        TestSupport::FrameDriver driver;
        auto& anchor = driver.scene->CreateObject("typing").AddComponent<Wordloom::TypingEngineAnchor>();
        auto& s = driver.scene->CreateObject("label").AddComponent<Wordloom::InputSequence>();
        s.TextToInput(u"hi");
        Wordloom::InputSequenceManager::RegisterSequence(s);
        driver.input.QueueText(u"h");
        driver.Step();
        EXPECT_EQ(TypingContext::Current().BoundScene(), driver.scene.get());
        EXPECT_EQ(s.Progress(), 1);
        // Destruction is a phase of the frame, so each Destroy needs a Step before the binding can
        // be checked.
        driver.scene->Destroy(s.gameObject());
        driver.Step();
        EXPECT_EQ(TypingContext::Current().BoundScene(), driver.scene.get());  // the anchor holds it
        driver.scene->Destroy(anchor.gameObject());
        driver.Step();
        EXPECT_EQ(TypingContext::Current().BoundScene(), nullptr);
    }
    // The scene is gone here: without one, the frame count reads 0 and the received text is empty.
    EXPECT_EQ(TypingContext::Current().FrameCount(), 0);
    EXPECT_EQ(Wordloom::WLM_Input::ReceivedInputs(), u"");
}

TEST(TypingContextBinding, ANewSceneStartsTheOncePerFrameGuardsOver) {
    Wordloom::ScopedTypingContext fresh;
    for (int run = 0; run < 2; ++run) {  // the second scene counts frames from 1 again
        TestSupport::FrameDriver driver;
        auto& s = driver.scene->CreateObject("label").AddComponent<Wordloom::InputSequence>();
        s.TextToInput(u"ab");
        Wordloom::InputSequenceManager::RegisterSequence(s);
        driver.input.QueueText(u"a");
        driver.Step();
        // Both runs type in frame 1. A guard that still remembered frame 1 of the first scene
        // would skip the second "a" and leave the progress at 0.
        EXPECT_EQ(s.Progress(), 1) << "run " << run;
    }
}

TEST(TypingContextBinding, SequenceThatNeverWokeLeavesTheRegistryWhenFreed) {
    Wordloom::ScopedTypingContext fresh;
    {
        TestSupport::FrameDriver driver;  // never stepped: nothing wakes
        auto& s = driver.scene->CreateObject("label").AddComponent<Wordloom::InputSequence>();
        // Registered by hand, because no lifecycle callback runs in this test. The entry has to go
        // when the scene frees the component.
        Wordloom::InputSequenceManager::RegisterSequence(s);
        Wordloom::InputSequenceManager::TargetSequence(s);
    }
    EXPECT_EQ(Wordloom::InputSequenceManager::SequenceCount(), 0);
    EXPECT_TRUE(Wordloom::InputSequenceManager::TargetedSequences().empty());
}

TEST(TypingContextBinding, ResetDropsRegistrationsAndHandlers) {
    TestSupport::FrameDriver driver;
    Wordloom::ScopedTypingContext context(driver.scene.get());
    auto& s = driver.scene->CreateObject("label").AddComponent<Wordloom::InputSequence>();
    Wordloom::InputSequenceManager::RegisterSequence(s);
    int heard = 0;
    Wordloom::InputSequenceManager::OnInputRejected().Add(&heard, nullptr, [&] { ++heard; });
    TypingContext::Reset(driver.scene.get());
    EXPECT_EQ(Wordloom::InputSequenceManager::SequenceCount(), 0);
    EXPECT_EQ(Wordloom::InputSequenceManager::OnInputRejected().Count(), 0u);
}

}  // namespace
