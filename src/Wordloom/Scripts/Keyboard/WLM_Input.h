#pragma once
// The single source of typed characters for the typing engine. Once per frame, at the first read or
// injection, it gathers the frame's typed text followed by injected text (on-screen keyboards, taps), a
// tab while Tab is held, applies the key-repeat guard and hands every reader the same array. It also
// holds the matching rules: any white space matches any white space, and case counts only when asked.
//
// Each input is one UTF-16 code unit (a character outside the Basic Multilingual Plane arrives as two).
// ReceivedInputs returns them as one string, element i being the i-th one-character input, so that a
// frame's evaluation allocates nothing once its buffer has grown.
//
// State lives in TypingContext::Current().characterSource.

#include <string>
#include <string_view>

namespace Wordloom {

class WLM_Input {
public:
    WLM_Input() = delete;

    // A string with what matching needs worked out once, for judging one character against many texts.
    struct InputKey {
        std::u16string_view text;
        bool isWhitespace = false;
        bool single = false;     // one code unit
        char32_t lowered = 0;    // its lower-case form when single
    };
    [[nodiscard]] static InputKey MakeKey(std::u16string_view text);
    // AreInputEqual(a.text, b.text, isCaseSensitive), from the keys.
    [[nodiscard]] static bool AreInputEqual(const InputKey& a, const InputKey& b, bool isCaseSensitive);

    // This frame's inputs, evaluating the frame first if nobody has yet. The reference is stable for the
    // rest of the frame; the next evaluation replaces its content.
    static const std::u16string& ReceivedInputs();
    // Queues `input` and evaluates the frame if nobody has yet: injected before the first read of a frame,
    // the text is typed in this frame; afterwards it waits for the next evaluated frame. Before frame 1 (a
    // component's start-up) it waits for frame 1.
    static void AddInput(std::u16string_view input);

    // If `stringA` is white space, true when `stringB` is white space too; otherwise ordinal equality,
    // or equality of the lower-case forms when not case-sensitive.
    [[nodiscard]] static bool AreInputEqual(std::u16string_view stringA, std::u16string_view stringB,
                                            bool isCaseSensitive);
    // True when some input of this frame matches `input` (the frame's input as the first argument).
    [[nodiscard]] static bool ContainsInput(std::u16string_view input, bool isCaseSensitive);
    // False for ""; otherwise true when every code unit is White_Space.
    [[nodiscard]] static bool IsWhitespace(std::u16string_view input);

private:
    static void UpdateInputsForThisFrame();
    static void EvaluateCurrentInputs(std::u16string& s);
};

}  // namespace Wordloom
