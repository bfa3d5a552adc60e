/*
 * Turns the keyboard's JSON into rows of keys, throwing on the first fault so that a caller gets a
 * complete result or none. Read walks the click clips, then each layout's rows, and hands each
 * item to ReadLetters or ReadKey, which append keys to the row being built. Once a layout's rows
 * are complete, Validate runs over their contents, and only then does the layout join the result.
 * Find serves callers and is also Read's check for a repeated language.
 */
#include "Scripts/Helpers/DataServices/KeyboardLayouts.h"

#include <algorithm>
#include <cmath>

#include "Engine/Text/Utf.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"

namespace Assets::Scripts::Helpers::DataServices {

namespace {

using Content = Wordloom::VirtualKeyboardKey::KeyLayerContent;
using Wordloom::VirtualKeyboardLayer;

// Bounds both item forms. The error texts below spell the limit out as "three", so they have to
// change along with it.
constexpr std::size_t kMaxLayers = 3;

// Reads the element itself, as needed for the bare strings of NextLayers, while LayerByName reads
// a named field of an object. Both match names exactly, so "first" is rejected, and both need no
// final return because the failing call never returns.
VirtualKeyboardLayer LayerValue(const JsonReader& value) {
    if (!value.Value().is_string()) value.Fail("must be a layer name (First, Second or Third)");
    const std::string name = value.Value().get<std::string>();
    if (name == "First") return VirtualKeyboardLayer::First;
    if (name == "Second") return VirtualKeyboardLayer::Second;
    if (name == "Third") return VirtualKeyboardLayer::Third;
    value.Fail("unknown layer \"" + name + "\" (First, Second or Third)");
}

VirtualKeyboardLayer LayerByName(const JsonReader& owner, std::string_view field) {
    const std::string name = owner.String(field);
    if (name == "First") return VirtualKeyboardLayer::First;
    if (name == "Second") return VirtualKeyboardLayer::Second;
    if (name == "Third") return VirtualKeyboardLayer::Third;
    owner.FailAt(field, "unknown layer \"" + name + "\" (First, Second or Third)");
}

// Splits a UTF-16 text into its characters (a pair of surrogates stays one character).
std::vector<std::u16string> Characters(std::u16string_view text) {
    std::vector<std::u16string> out;
    // The loop has no increment of its own: NextCodePoint moves i past the character it reads. A
    // surrogate pair at 0 moves i to 2, so the substring taken is two units long.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        (void)Engine::Text::NextCodePoint(text, i);
        out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

// Turns strings per layer into keys per column. With Letters "йцу", "ЙЦУ", "123" the second key is
// named "ц" and gets the inputs "ц", "Ц" and "2". The keys keep the default width of 1.
void ReadLetters(const JsonReader& item, std::vector<KeyboardKeyData>& keys) {
    const std::vector<JsonReader> strings = item.Array("Letters");
    const std::vector<JsonReader> nexts = item.Array("NextLayers");
    if (strings.empty() || strings.size() > kMaxLayers) item.FailAt("Letters", "must hold one to three strings");
    if (nexts.size() != strings.size()) item.FailAt("NextLayers", "must name one layer per string of Letters");
    std::vector<std::vector<std::u16string>> layers;
    for (const JsonReader& s : strings) {
        // Checked before get, which would otherwise throw the JSON library's own exception,
        // without the field's path.
        if (!s.Value().is_string()) s.Fail("must be a string");
        layers.push_back(Characters(Engine::Text::ToUtf16(s.Value().get<std::string>())));
        if (layers.back().empty()) s.Fail("must not be empty");
        // Lengths are compared in characters, not bytes. The loop below indexes each layer up to
        // the first one's length, so a shorter string would be read out of range.
        if (layers.back().size() != layers.front().size()) s.Fail("must have as many characters as the first layer");
    }
    for (std::size_t k = 0; k < layers.front().size(); ++k) {
        KeyboardKeyData key;
        key.name = Engine::Text::ToUtf8(layers.front()[k]);
        for (std::size_t l = 0; l < layers.size(); ++l) {
            Content c;
            c._input = layers[l][k];
            // One NextLayers entry serves its whole string, so all keys of a run lead to the same
            // layer from layer l.
            c._nextLayer = LayerValue(nexts[l]);
            key.layers.push_back(std::move(c));
        }
        keys.push_back(std::move(key));
    }
}

void ReadKey(const JsonReader& item, std::vector<KeyboardKeyData>& keys) {
    KeyboardKeyData key;
    key.name = item.String("Key");
    key.width = item.Float("Width");
    // The negated comparison also rejects NaN, which a plain "width <= 0" would let through.
    if (!(key.width > 0) || !std::isfinite(key.width)) item.FailAt("Width", "must be a positive number");
    const std::vector<JsonReader> layers = item.Array("Layers");
    if (layers.empty() || layers.size() > kMaxLayers) item.FailAt("Layers", "must hold one to three layers");
    for (const JsonReader& layer : layers) {
        Content c;
        c._input = Engine::Text::ToUtf16(layer.String("Input"));
        c._display = Engine::Text::ToUtf16(layer.String("Display"));
        c._nextLayer = LayerByName(layer, "NextLayer");
        c._hide = layer.Bool("Hide");
        key.layers.push_back(std::move(c));
    }
    keys.push_back(std::move(key));
}

}  // namespace

float KeyboardRowData::Width() const {
    float w = 0;
    for (const auto& k : keys) w += k.width;
    return w;
}

// Rows are not summed: widths of 10 and 11.5 give 11.5, and a layout without rows gives 0.
float KeyboardLayoutData::Width() const {
    float w = 0;
    for (const auto& r : rows) w = std::max(w, r.Width());
    return w;
}

// The pointer refers into the layouts vector, so it is valid only while this object lives and the
// vector is not changed.
const KeyboardLayoutData* KeyboardLayouts::Find(Enum::LanguagesEnum language) const {
    for (const auto& l : layouts)
        if (l.language == language) return &l;
    return nullptr;
}

KeyboardLayouts KeyboardLayouts::Read(const JsonReader& root) {
    KeyboardLayouts out;
    for (const JsonReader& clip : root.Array("ClickClips")) {
        if (!clip.Value().is_string()) clip.Fail("must be a clip name");
        out.clickClips.push_back(clip.Value().get<std::string>());
    }
    for (const JsonReader& layoutJson : root.Array("Layouts")) {
        KeyboardLayoutData layout;
        layout.language = layoutJson.Enum<Enum::LanguagesEnum>("Language");
        // The current layout is not in the list yet, so a match can only be an earlier one.
        if (out.Find(layout.language)) layoutJson.FailAt("Language", "a second layout for this language");
        const std::vector<JsonReader> rows = layoutJson.Array("Rows");
        if (rows.empty()) layoutJson.FailAt("Rows", "must hold at least one row");
        for (const JsonReader& rowJson : rows) {
            KeyboardRowData row;
            const std::vector<JsonReader> items = rowJson.Array("Items");
            if (items.empty()) rowJson.FailAt("Items", "must hold at least one key");
            for (const JsonReader& item : items) {
                // An item holding both fields is read as a run of letters, and its Key is ignored.
                if (item.Has("Letters"))
                    ReadLetters(item, row.keys);
                else if (item.Has("Key"))
                    ReadKey(item, row.keys);
                else
                    item.Fail("must be a run of letters (\"Letters\") or one key (\"Key\")");
            }
            layout.rows.push_back(std::move(row));
        }
        // Contents are taken by reference so that what Validate changes stays in the layout.
        for (auto& row : layout.rows)
            for (auto& key : row.keys)
                for (auto& content : key.layers) content.Validate();
        out.layouts.push_back(std::move(layout));
    }
    return out;
}

KeyboardLayouts KeyboardLayouts::FromFile(const std::filesystem::path& file) { return Read(JsonReader::FromFile(file)); }

}  // namespace Assets::Scripts::Helpers::DataServices
