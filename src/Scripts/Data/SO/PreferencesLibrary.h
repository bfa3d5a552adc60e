#pragma once
// The level libraries of the typing modes: editor data assets of rows keyed by the level key.

#include <vector>

#include "Corvel/Legacy/LibS/Library.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/Object.h"
#include "Engine/Random.h"

namespace Assets::Scripts::Data {

// Marks the data assets that hold level settings.
class IPreferable {
public:
    virtual ~IPreferable() = default;

protected:
    IPreferable() = default;
};

// The base of every level row: keyed by an integer, no fields of its own.
class PreferencesBucket : public Corvel::LibS::ParametersBucket<int> {};

template <class TBucket>
class PreferencesLibrary : public Corvel::LibS::Library<int, TBucket>, public IPreferable {
public:
    // A row drawn uniformly among all rows; nullptr for an empty library.
    [[nodiscard]] TBucket* GetRandom(Engine::Random& random) {
        auto& rows = this->Content();
        if (rows.empty()) return nullptr;
        return &rows[static_cast<std::size_t>(random.Range(0, static_cast<int>(rows.size())))];
    }
};

// A level setting asset that no game operation reads; kept so that authored data has a place for it.
class AbstractLevelPreferencesSO : public Engine::Asset, public IPreferable {
public:
    // Authored
    int _currentLevel = 0;

    [[nodiscard]] int CurrentLevel() const { return _currentLevel; }
};

}  // namespace Assets::Scripts::Data
