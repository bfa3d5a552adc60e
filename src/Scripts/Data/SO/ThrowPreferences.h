#pragma once
// The level rows of the type-and-throw, tower and word-order modes, and the throw mode's item templates.

#include <string>
#include <vector>

#include "Engine/Prefab.h"
#include "Scripts/Data/SO/PreferencesLibrary.h"
#include "Scripts/Enum/ThrowModeEnum.h"

namespace Assets::Scripts::Models {
class ThrowModel;
}

namespace Assets::Scripts::Data {

// One item of a throw level.
struct TypeAndThrowData {
    // Authored
    Enum::ThrowModeEnum ThrowModelType = Enum::ThrowModeEnum::Default;
};

// A throw level: its items, typed in this order.
class TypeAndThrowPreferencesBucket : public PreferencesBucket {
public:
    // Authored
    std::vector<TypeAndThrowData> _typeAndThrowDatas;

    [[nodiscard]] const std::vector<TypeAndThrowData>& TypeAndThrowDatas() const { return _typeAndThrowDatas; }
};

class TypeAndThrowPreferencesLibrary : public PreferencesLibrary<TypeAndThrowPreferencesBucket> {};

// The tower mode's level types: its texts come from the localization table, so the rows hold nothing.
class TowerTypePreferencesBucket : public PreferencesBucket {};
class TowerTypePreferencesLibrary : public PreferencesLibrary<TowerTypePreferencesBucket> {};

// The word-order mode's levels.
class WordOrderPreferencesBucket : public PreferencesBucket {
public:
    // Authored
    std::string _dataToInput;
};
class WordOrderPreferencesLibrary : public PreferencesLibrary<WordOrderPreferencesBucket> {};

// One item's template: what is thrown when its name is typed.
struct ThrowObjectData {
    // Authored
    Enum::ThrowModeEnum ThrowModeType = Enum::ThrowModeEnum::Default;
    Engine::Prefab<Models::ThrowModel> ThrowModelPrefab;
};

// The item templates by item type (an editor data asset).
class ThrowObjectsSO : public Engine::Asset {
public:
    // Authored
    std::vector<ThrowObjectData> _typeAndThrowDatas;

    // The first row of `type`, or nullptr.
    [[nodiscard]] const ThrowObjectData* GetThrowModel(Enum::ThrowModeEnum type) const {
        for (const ThrowObjectData& row : _typeAndThrowDatas)
            if (row.ThrowModeType == type) return &row;
        return nullptr;
    }
};

}  // namespace Assets::Scripts::Data
