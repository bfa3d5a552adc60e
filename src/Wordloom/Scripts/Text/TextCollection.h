#pragma once
// A pool of typing texts from one or more text files, indexed by first character. It hands out a random
// text, or one whose first character no registered sequence is waiting for, so that a new label can be
// started by typing its first letter without another label claiming it.
//
// Random numbers come from the typing context's scene (TypingContext::Random).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Object.h"
#include "Wordloom/Scripts/Text/TextExtractor.h"

namespace Wordloom {

class TextCollection : public Engine::Asset {
public:
    // Authored
    bool _initialBreakdownByCase = true;  // an editor display option only
    std::vector<TextExtractor> _textExtractors;

    [[nodiscard]] const std::vector<std::u16string>& Texts() const { return _texts; }
    [[nodiscard]] bool InitialsBreakdownByCase() const { return _initialBreakdownByCase; }
    void InitialsBreakdownByCase(bool value) { _initialBreakdownByCase = value; }

    // Rebuilds the pool (no duplicates, first-seen order) and the initial maps from the extractors.
    void EvaluateTexts();
    // Loading the asset and the editor's validation step both rebuild the pool.
    void OnEnable() { EvaluateTexts(); }
    void OnValidate() { EvaluateTexts(); }

    // A uniformly random text of the pool; none when the pool is empty.
    [[nodiscard]] std::optional<std::u16string> PickRandomText() const;
    // The initials in the order they first occur; upper-case forms when not case-sensitive.
    [[nodiscard]] std::vector<char16_t> Initials(bool caseSensitive) const;
    [[nodiscard]] std::vector<std::u16string> TextsByInitial(char16_t initial, bool caseSensitive) const;
    // A random text whose initial is not the first character of any of `otherTexts`, an initial being
    // chosen with probability proportional to its number of texts; none when every initial is used.
    [[nodiscard]] std::optional<std::u16string> UniqueInitialInput(const std::vector<std::u16string>& otherTexts,
                                                                   bool isCaseSensitive) const;
    // A text that no registered sequence can claim by its first letter; with none left, a warning and a
    // random text (none for an empty pool).
    [[nodiscard]] std::optional<std::u16string> FindUniquelyTargetableText() const;

private:
    using InitialMap = std::vector<std::pair<char16_t, std::vector<std::u16string>>>;  // keeps insertion order

    static std::vector<std::u16string>& SetFor(InitialMap& map, char16_t initial);
    static const std::vector<std::u16string>* Find(const InitialMap& map, char16_t initial);
    // The first of `texts` by a random key per text (ties keep the earlier text).
    static std::optional<std::u16string> PickRandom(const std::vector<std::u16string>& texts);

    std::vector<std::u16string> _texts;
    InitialMap _initialToTexts;
    InitialMap _upperInitialToTexts;
};

}  // namespace Wordloom
