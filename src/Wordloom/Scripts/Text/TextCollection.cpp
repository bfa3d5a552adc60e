/*
 * Builds a pool of distinct texts from the extractors and two parallel indexes over it, one keyed
 * by the exact first code unit and one by its upper-case form. EvaluateTexts fills these three
 * containers and the queries only read them, so the pool must be rebuilt after the extractors
 * change. Finding a text for a new label collects what the registered sequences still expect,
 * drops the initials they occupy, draws a free initial by weight and then a text under it. Draws
 * come from the typing context's random source, so each pick advances it.
 */
#include "Wordloom/Scripts/Text/TextCollection.h"

#include <algorithm>
#include <unordered_set>

#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Text/Format.h"
#include "Engine/Text/Unicode.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace Wordloom {
namespace {

// The index key is a single code unit, so a character whose upper-case form does not fit in 16
// bits keeps its own form.
char16_t UpperInitial(char16_t c) {
    const char32_t u = Engine::Text::ToUpper(static_cast<char32_t>(c));
    return u < 0x10000 ? static_cast<char16_t>(u) : c;
}

}  // namespace

void TextCollection::EvaluateTexts() {
    _texts.clear();
    std::unordered_set<std::u16string> seen;
    // The set stores its own copy on insertion, so moving the text into the pool afterwards leaves
    // the duplicate check intact.
    for (const TextExtractor& extractor : _textExtractors)
        for (std::u16string& text : extractor.Texts())
            if (seen.insert(text).second) _texts.push_back(std::move(text));

    _initialToTexts.clear();
    _upperInitialToTexts.clear();
    // front() needs a non-empty text, which holds because the extractors drop empty pieces. For
    // "Apple", "apple" and "bee" the exact map gets the keys A, a and b, while the upper-case map
    // gets A with two texts and B with one.
    for (const std::u16string& text : _texts) {
        SetFor(_initialToTexts, text.front()).push_back(text);
        SetFor(_upperInitialToTexts, UpperInitial(text.front())).push_back(text);
    }
}

std::optional<std::u16string> TextCollection::PickRandomText() const { return PickRandom(_texts); }

std::vector<char16_t> TextCollection::Initials(bool caseSensitive) const {
    const InitialMap& map = caseSensitive ? _initialToTexts : _upperInitialToTexts;
    std::vector<char16_t> out;
    out.reserve(map.size());
    for (const auto& [initial, texts] : map) out.push_back(initial);
    return out;
}

std::vector<std::u16string> TextCollection::TextsByInitial(char16_t initial, bool caseSensitive) const {
    const auto* texts = caseSensitive ? Find(_initialToTexts, initial)
                                      : Find(_upperInitialToTexts, UpperInitial(initial));
    return texts ? *texts : std::vector<std::u16string>{};
}

std::optional<std::u16string> TextCollection::UniqueInitialInput(const std::vector<std::u16string>& otherTexts,
                                                                 bool isCaseSensitive) const {
    std::vector<char16_t> used;
    for (const std::u16string& other : otherTexts) {
        // A sequence with nothing left to type occupies no initial, and front() must not be called
        // on an empty string.
        if (other.empty()) continue;
        // Upper-cased as a whole, then the first code unit.
        used.push_back(isCaseSensitive ? other.front()
                                       : Engine::Text::ToUpper(std::u16string_view(other).substr(0, 2)).front());
    }
    std::vector<char16_t> candidates;
    for (char16_t initial : Initials(isCaseSensitive))
        if (std::find(used.begin(), used.end(), initial) == used.end()) candidates.push_back(initial);
    if (candidates.empty()) return std::nullopt;

    const InitialMap& map = isCaseSensitive ? _initialToTexts : _upperInitialToTexts;
    std::size_t sum = 0;
    // Each key in the map holds at least one text, so the lookups succeed and the sum is positive
    // whenever there is a candidate.
    for (char16_t c : candidates) sum += Find(map, c)->size();

    const float r = TypingContext::Current().Random().Value();
    float total = 0;
    // Rounding can leave the running total just below a draw of 1: the last candidate takes that case.
    const std::vector<std::u16string>* chosen = Find(map, candidates.back());
    // Walks the cumulative shares until they reach the draw. With candidates of 3 and 1 texts the
    // totals are 0.75 and 1.0, so a draw of 0.6 takes the first and 0.8 the second.
    for (char16_t c : candidates) {
        const auto* texts = Find(map, c);
        total += static_cast<float>(texts->size()) / static_cast<float>(sum);
        if (r <= total) {
            chosen = texts;
            break;
        }
    }
    return PickRandom(*chosen);
}

std::optional<std::u16string> TextCollection::FindUniquelyTargetableText() const {
    const std::vector<InputSequence*> sequences = InputSequenceManager::Sequences();
    // A single case-sensitive sequence switches the whole comparison to exact initials; with no
    // sequences registered the upper-case index is used.
    const bool caseSensitive =
        std::any_of(sequences.begin(), sequences.end(), [](const InputSequence* s) { return s->IsCaseSensitive(); });
    std::vector<std::u16string> otherTexts;
    otherTexts.reserve(sequences.size());
    for (const InputSequence* s : sequences) otherTexts.emplace_back(s->RemainingText());

    // No result means either an empty pool or that every initial is taken; both lead to the
    // warning.
    if (auto text = UniqueInitialInput(otherTexts, caseSensitive)) return text;
    Engine::Log::Warning(Engine::Text::Format(
        "Failed to find a sequence with unique initial for sequence manager and the collection {0}!",
        {name + " (Wordloom.TextCollection)"}));
    return PickRandomText();
}

// The returned reference lasts only until the next new key, since growing the vector can move its
// entries; callers append to it at once.
std::vector<std::u16string>& TextCollection::SetFor(InitialMap& map, char16_t initial) {
    for (auto& [key, texts] : map)
        if (key == initial) return texts;
    return map.emplace_back(initial, std::vector<std::u16string>{}).second;
}

const std::vector<std::u16string>* TextCollection::Find(const InitialMap& map, char16_t initial) {
    for (const auto& [key, texts] : map)
        if (key == initial) return &texts;
    return nullptr;
}

std::optional<std::u16string> TextCollection::PickRandom(const std::vector<std::u16string>& texts) {
    if (texts.empty()) return std::nullopt;
    Engine::Random& random = TypingContext::Current().Random();
    std::size_t best = 0;
    // Starts above the highest draw, so the first text is always taken as the initial best. Keys
    // 0.7, 0.2 and 0.9 pick the second text.
    float bestKey = 2.0f;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const float key = random.Value();
        if (key < bestKey) {
            bestKey = key;
            best = i;
        }
    }
    return texts[best];
}

}  // namespace Wordloom
