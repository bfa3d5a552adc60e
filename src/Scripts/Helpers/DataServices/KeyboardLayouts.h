#pragma once
// The painted keyboard's layouts, read from assets/Keyboard.json: per language, rows of keys from top to
// bottom, each key with a width in key units and up to three layers of content. Contents come back
// validated (inputs unescaped, empty captions filled from the input).
//
// File format: { "ClickClips": [names], "Layouts": [ { "Language": "Russian", "Rows": [ { "Items": [...] } ] } ] }
// where an item is either a run of one-character keys of width 1,
//   { "Letters": ["йцу", "ЙЦУ", "123"], "NextLayers": ["First", "First", "Third"] }   (one string per layer)
// or one key,
//   { "Key": "Shift", "Width": 1.5, "Layers": [ { "Input": "", "Display": "⇧", "NextLayer": "Second", "Hide": false } ] }
// A malformed file throws Engine::FatalError naming the file and the field.

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Enum/LanguagesEnum.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardKey.h"

namespace Assets::Scripts::Helpers::DataServices {

class JsonReader;

struct KeyboardKeyData {
    std::string name;   // the key's name ("Shift"), or its first layer's input for a letter key
    float width = 1;    // key units
    std::vector<Wordloom::VirtualKeyboardKey::KeyLayerContent> layers;
};

struct KeyboardRowData {
    std::vector<KeyboardKeyData> keys;
    [[nodiscard]] float Width() const;  // key units
};

struct KeyboardLayoutData {
    Enum::LanguagesEnum language = Enum::LanguagesEnum::English;
    std::vector<KeyboardRowData> rows;
    [[nodiscard]] float Width() const;  // the widest row, key units
};

struct KeyboardLayouts {
    std::vector<std::string> clickClips;
    std::vector<KeyboardLayoutData> layouts;

    // The layout of `language`, or nullptr.
    [[nodiscard]] const KeyboardLayoutData* Find(Enum::LanguagesEnum language) const;

    [[nodiscard]] static KeyboardLayouts Read(const JsonReader& root);
    [[nodiscard]] static KeyboardLayouts FromFile(const std::filesystem::path& file);
};

}  // namespace Assets::Scripts::Helpers::DataServices
