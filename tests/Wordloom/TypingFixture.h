#pragma once
// A scene with a scripted keyboard and a fresh typing-engine context, plus helpers to add sequences and to
// type a frame's worth of text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Text/Utf.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace WordloomTest {

// Runs a callback in its per-frame step (after components created before it).
class UpdateHook final : public Engine::Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Records the events of sequences and of the manager as readable lines, in the order they happened.
class EventLog {
public:
    void Watch(Wordloom::InputSequence& s, std::string name) {
        auto add = [this, name](const char* what) { return [this, name, what](Wordloom::InputSequence&) {
            lines.push_back(name + "." + what); }; };
        s.OnTextUpdatedAction.Add(this, &kTag, add("TextUpdated"));
        s.OnInputAcceptedAction.Add(this, &kTag, add("Accepted"));
        s.OnInputRejectedAction.Add(this, &kTag, add("Rejected"));
        s.OnCompletedAction.Add(this, &kTag, add("Completed"));
        s.OnTargetedAction.Add(this, &kTag, add("Targeted"));
        s.OnUntargetedAction.Add(this, &kTag, add("Untargeted"));
        s.OnRemovalAction.Add(this, &kTag, add("Removal"));
    }
    void WatchManager() {
        using M = Wordloom::InputSequenceManager;
        M::OnInputAccepted().Add(this, &kTag, [this] { lines.push_back("manager.Accepted"); });
        M::OnInputRejected().Add(this, &kTag, [this] { lines.push_back("manager.Rejected"); });
        M::OnSequenceCompleted().Add(this, &kTag, [this] { lines.push_back("manager.Completed"); });
    }
    std::vector<std::string> lines;

private:
    static constexpr char kTag = 0;
};

class TypingTest : public ::testing::Test {
protected:
    Wordloom::InputSequence& AddSequence(std::u16string text, bool caseSensitive = false,
                                         bool optionalWhiteSpace = false) {
        auto& go = driver.scene->CreateObject("label");
        auto& s = go.AddComponent<Wordloom::InputSequence>();
        s._isCaseSensitive = caseSensitive;
        s._optionalWhiteSpace = optionalWhiteSpace;
        s.TextToInput(text);
        return s;
    }
    Wordloom::InputSequence& AddRegistered(std::u16string text, bool caseSensitive = false,
                                           bool optionalWhiteSpace = false) {
        auto& s = AddSequence(std::move(text), caseSensitive, optionalWhiteSpace);
        Wordloom::InputSequenceManager::RegisterSequence(s);
        return s;
    }
    // One frame in which `text` is typed (a key went down).
    void Type(std::u16string text) {
        driver.input.QueueText(std::move(text));
        driver.Step();
    }
    static std::string Utf8(std::u16string_view s) { return Engine::Text::ToUtf8(s); }

    TestSupport::FrameDriver driver;
    Wordloom::ScopedTypingContext context{driver.scene.get()};
};

}  // namespace WordloomTest
