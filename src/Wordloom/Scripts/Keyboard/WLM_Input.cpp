#include "Wordloom/Scripts/Keyboard/WLM_Input.h"

#include "Engine/Input.h"
#include "Engine/Text/Unicode.h"
#include "Engine/Text/Utf.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace Wordloom {
namespace {

// Equality of the lower-case forms without building them (simple mapping keeps code points one to one).
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = Engine::Text::NextCodePoint(a, i);
        if (Engine::Text::ToLower(ca) != Engine::Text::ToLower(Engine::Text::NextCodePoint(b, j))) return false;
    }
    return i == a.size() && j == b.size();
}

}  // namespace

const std::u16string& WLM_Input::ReceivedInputs() {
    UpdateInputsForThisFrame();
    return TypingContext::Current().characterSource._inputs;
}

void WLM_Input::AddInput(std::u16string_view input) {
    TypingContext::Current().characterSource._virtualInput.append(input);
    UpdateInputsForThisFrame();
}

bool WLM_Input::AreInputEqual(std::u16string_view stringA, std::u16string_view stringB, bool isCaseSensitive) {
    if (IsWhitespace(stringA)) return IsWhitespace(stringB);
    if (isCaseSensitive) return stringA == stringB;
    return EqualIgnoringCase(stringA, stringB);
}

WLM_Input::InputKey WLM_Input::MakeKey(std::u16string_view text) {
    InputKey key;
    key.text = text;
    key.isWhitespace = IsWhitespace(text);
    key.single = text.size() == 1;
    key.lowered = key.single ? Engine::Text::ToLower(static_cast<char32_t>(text[0])) : 0;
    return key;
}

bool WLM_Input::AreInputEqual(const InputKey& a, const InputKey& b, bool isCaseSensitive) {
    if (a.isWhitespace) return b.isWhitespace;
    if (isCaseSensitive) return a.text == b.text;
    if (a.single && b.single) return a.lowered == b.lowered;
    return EqualIgnoringCase(a.text, b.text);
}

bool WLM_Input::ContainsInput(std::u16string_view input, bool isCaseSensitive) {
    const std::u16string& inputs = ReceivedInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (AreInputEqual(std::u16string_view(inputs).substr(i, 1), input, isCaseSensitive)) return true;
    return false;
}

bool WLM_Input::IsWhitespace(std::u16string_view input) {
    if (input.empty()) return false;
    for (char16_t u : input)
        if (!Engine::Text::IsWhiteSpace(u)) return false;
    return true;
}

void WLM_Input::UpdateInputsForThisFrame() {
    TypingContext& context = TypingContext::Current();
    const int frame = context.FrameCount();
    if (context.characterSource._lastInputFrame == frame) return;
    context.characterSource._lastInputFrame = frame;
    // Before frame 1 (the start-up passes, or no scene at all) there is no frame to evaluate: it reads as no
    // characters, and text injected then waits and belongs to frame 1's input, after the engine's typed text of
    // that frame (see FrameOrder.h).
    if (frame < 1) {
        context.characterSource._inputs.clear();
        return;
    }
    EvaluateCurrentInputs(context.characterSource._inputs);
}

void WLM_Input::EvaluateCurrentInputs(std::u16string& s) {
    TypingContext& context = TypingContext::Current();
    auto& source = context.characterSource;
    const Engine::Input* input = context.FrameInput();

    s.clear();
    if (input) s += input->InputString();
    s += source._virtualInput;
    source._virtualInput.clear();

    // Held, not just pressed: a held Tab keeps typing one white-space character (the guard below thins it).
    if (input && input->GetKey(Engine::KeyCode::Tab)) s.push_back(u'\t');
    if (s.empty()) return;

    const bool anyKeyHeld = input && input->AnyKey();
    const bool anyKeyDown = input && input->AnyKeyDown();
    if (anyKeyHeld && !anyKeyDown && s.front() == source._latestRecievedInput) {
        // Key repeat: the whole frame goes, injected text included.
        s.clear();
        return;
    }
    source._latestRecievedInput = s.back();
}

}  // namespace Wordloom
