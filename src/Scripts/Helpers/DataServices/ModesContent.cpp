/*
 * Loads the level rows of the two race modes and checks the data they depend on, throwing at the
 * first fault. Both loaders share LoadRows, which handles keys, names and the required row 0, and
 * pass it a lambda that reads their own kind of rival. The text checks first settle a count on
 * which all languages agree, then use it to work out which keys must hold text. The last two
 * checks compare loaded data with an assembled scene, so they need the scene's objects to exist.
 */
#include "Scripts/Helpers/DataServices/ModesContent.h"

#include "Engine/GameObject.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Scripts/Controllers/EndLevelControllers/EndLevelController.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"
#include "Scripts/Managers/LevelManagers/ModeTexts.h"

namespace Assets::Scripts::Helpers::DataServices {

namespace {

// Zero passes. The comparison is negated so that NaN fails as well.
float NonNegativeFloat(const JsonReader& reader, std::string_view field) {
    const float value = reader.Float(field);
    if (!(value >= 0)) reader.FailAt(field, "must not be negative");
    return value;
}

template <class TLibrary, class TRow, class ReadRivals>
std::unique_ptr<TLibrary> LoadRows(const std::filesystem::path& file, ReadRivals readRivals) {
    const JsonReader reader = JsonReader::FromFile(file);
    auto library = std::make_unique<TLibrary>();
    // The library takes the file's name without its extension, such as "KeyDashPreferences" for
    // KeyDashPreferences.json.
    library->name = file.stem().string();
    for (const JsonReader& entry : reader.Array("Rows")) {
        TRow row;
        row.SetKey(entry.Int("Key"));
        // Tested before the row is appended, so a hit means an earlier row has the same key.
        if (library->Has(row.Key())) entry.FailAt("Key", "lists a level key twice");
        row.Name = entry.String("Name");
        readRivals(entry, row);
        library->Content().push_back(std::move(row));
    }
    // Fetched only to prove that the row exists. Rows with other keys are optional.
    const auto* first = library->Item(0);
    if (!first) reader.FailAt("Rows", "needs a row with Key 0");
    return library;
}

// Used by the checks that have no JsonReader at hand; it builds the message from the source name
// alone.
[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw Engine::FatalError(source + ": " + what);
}

// The count text of `key` in every language: a decimal integer of at least `minimum`.
int CheckCount(const Engine::LocalizationTable& table, const std::string& source, const std::string& key, int minimum) {
    if (!table.HasKey(key)) Fail(source, "\"" + key + "\" is missing");
    // -1 means that no language has been read yet. That works because callers pass minimums of 1
    // and 4, so an accepted count is never negative.
    int count = -1;
    for (const std::string& language : table.Languages()) {
        const std::optional<std::string> cell = table.Cell(key, language);
        // A missing cell and an unparsable one both end up as nullopt; the message quotes the
        // missing one as an empty string.
        const std::optional<int> value = cell ? Managers::ParseCountText(*cell) : std::nullopt;
        if (!value) Fail(source, "\"" + key + "\" (" + language + ") must hold a decimal integer, not \"" + cell.value_or("") + "\"");
        if (*value < minimum) Fail(source, "\"" + key + "\" (" + language + ") must be at least " + std::to_string(minimum));
        // The first language sets the count and later ones must equal it: 5 followed by 6 throws.
        if (count >= 0 && *value != count) Fail(source, "\"" + key + "\" differs between languages");
        count = *value;
    }
    return count;
}

void CheckText(const Engine::LocalizationTable& table, const std::string& source, const std::string& key) {
    if (!table.HasKey(key)) Fail(source, "\"" + key + "\" is missing");
    for (const std::string& language : table.Languages()) {
        const std::optional<std::string> cell = table.Cell(key, language);
        // Only a missing or zero-length cell fails; a cell of spaces passes.
        if (!cell || cell->empty()) Fail(source, "\"" + key + "\" (" + language + ") is empty");
    }
}

}  // namespace

std::unique_ptr<Data::KeyDashPreferencesLibrary> LoadKeyDashPreferences(const std::filesystem::path& file) {
    return LoadRows<Data::KeyDashPreferencesLibrary, Data::KeyDashPreferencesBucket>(
        file, [](const JsonReader& entry, Data::KeyDashPreferencesBucket& row) {
            // Rivals keep their file order. An empty list is accepted at this point, since the
            // number of rivals is compared with the scene in CheckRaceRows.
            for (const JsonReader& rival : entry.Array("EnemySetupDatas")) {
                Data::KeyDashEnemySetupData data;
                data.TimeToWrite(NonNegativeFloat(rival, "TimeToWrite"));
                row._keyDashEnemySetupDatas.push_back(data);
            }
        });
}

std::unique_ptr<Data::ObstacleRunPreferencesLibrary> LoadObstacleRunPreferences(const std::filesystem::path& file) {
    return LoadRows<Data::ObstacleRunPreferencesLibrary, Data::ObstacleRunPreferencesBucket>(
        file, [](const JsonReader& entry, Data::ObstacleRunPreferencesBucket& row) {
            for (const JsonReader& rival : entry.Array("EnemySetupDatas")) {
                Data::TypeWithObstaclesEnemySetupData data;
                data._enemySpeed = NonNegativeFloat(rival, "EnemySpeed");
                data.TimeToWrite(NonNegativeFloat(rival, "TimeToWrite"));
                row._enemySetupDatas.push_back(data);
            }
        });
}

// A count of 3 requires texts under KeyDashMode.0, KeyDashMode.1 and KeyDashMode.2.
void CheckKeyDashTexts(const Engine::LocalizationTable& table, const std::string& source) {
    const int count = CheckCount(table, source, "KeyDashMode.Count", 1);
    for (int k = 0; k < count; ++k) CheckText(table, source, "KeyDashMode." + std::to_string(k));
}

// The count is of walls, four to a level, and the division drops a remainder: both 8 and 10 check
// levels 0 and 1. The minimum of 4 guarantees at least one level.
void CheckObstacleTexts(const Engine::LocalizationTable& table, const std::string& source) {
    const int count = CheckCount(table, source, "ModeObstacle.Count", 4);
    for (int k = 0; k < count / 4; ++k)
        for (int i = 0; i < 4; ++i) CheckText(table, source, "ModeObstacle." + std::to_string(k) + "." + std::to_string(i));
}

// Spare rows are allowed: 3 rows pass for 2 controllers but fail for 4. With no controllers at
// all, 2 rows are still required.
void CheckRaceRows(std::size_t rows, std::size_t controllers, const std::string& source) {
    if (rows < 2 || rows < controllers) {
        Fail(source, "the row with Key 0 lists " + std::to_string(rows) + " rivals; the scene has " +
                         std::to_string(controllers) + " rival controllers (and at least two are needed)");
    }
}

void CheckPortals(const Controllers::EndLevelController& finish, const std::vector<const Engine::GameObject*>& runners,
                  const std::string& source) {
    for (const Engine::GameObject* runner : runners) {
        if (!finish.Portals.PortalOf(runner))
            Fail(source, "the finish \"" + finish.gameObject().name + "\" has no portal row for the runner \"" +
                             (runner ? runner->name : std::string("<none>")) + "\"");
    }
}

}  // namespace Assets::Scripts::Helpers::DataServices
