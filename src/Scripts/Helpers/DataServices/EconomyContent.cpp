/*
 * Reads the economy's JSON files into one EconomyContent and refuses the whole set when a check
 * fails. The single-file loaders test what a file can show by itself. LoadEconomyContent calls
 * them and adds the checks that span files: it gathers the heroes and kinds while the catalogues
 * load, then holds the kinds against the default player's purses. The achievement heroes are not
 * read but derived at the end from the finished catalogues. Failures are thrown, so a caller gets
 * a complete object or none.
 */
#include "Scripts/Helpers/DataServices/EconomyContent.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "Scripts/Data/PlayerDataJson.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Enum/RarityType.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"

namespace Assets::Scripts::Helpers::DataServices {

namespace {

// This order becomes the order of HeroCatalogues, and through Catalogues() that of the achievement
// heroes. A catalogue's kind comes from the Type field inside the file, not from the file name or
// its place here.
constexpr const char* kCatalogueFiles[] = {"HeroesHuman.json", "HeroesBunny.json", "HeroesBear.json",
                                           "HeroesCat.json"};

// Zero passes, so a hero may be free and a counter may start at 0.
int NonNegative(const JsonReader& reader, std::string_view field) {
    const int value = reader.Int(field);
    if (value < 0) reader.FailAt(field, "must not be negative");
    return value;
}

// Only the length is tested, so a text made of spaces passes.
std::string NonEmpty(const JsonReader& reader, std::string_view field) {
    std::string value = reader.String(field);
    if (value.empty()) reader.FailAt(field, "must not be empty");
    return value;
}

}  // namespace

// The pointers stay owned by HeroCatalogues and are valid only while it holds the libraries. The
// list is built anew on each call and does not follow later additions.
std::vector<const Data::ItemLibrary*> EconomyContent::Catalogues() const {
    std::vector<const Data::ItemLibrary*> catalogues;
    for (const auto& catalogue : HeroCatalogues) catalogues.push_back(catalogue.get());
    return catalogues;
}

std::unique_ptr<Data::ItemLibrary> LoadItemLibrary(const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::FromFile(file);
    auto library = std::make_unique<Data::ItemLibrary>();
    // The stem drops the folder and the extension: HeroesCat.json gives the name HeroesCat.
    library->name = file.stem().string();
    library->Type = reader.Enum<Enum::ProductionType>("Type");
    // None is the type CollectAchievementHeroes gives its list of mixed kinds, so a catalogue must
    // name a real kind.
    if (library->Type == Enum::ProductionType::None) reader.FailAt("Type", "must be a hero kind");
    for (const JsonReader& item : reader.Array("Items")) {
        Data::ItemBucket entry;
        entry.Name = NonEmpty(item, "Name");
        entry.SetKey(item.Enum<Enum::PersonType>("Key"));
        if (entry.Key() == Enum::PersonType::None) item.FailAt("Key", "must be a hero");
        // Compares with the entries already stored from this file; a hero repeated across files is
        // caught in LoadEconomyContent.
        if (library->Has(entry.Key())) item.FailAt("Key", "lists a hero twice");
        entry.Icon = item.String("Icon");
        entry.Price = NonNegative(item, "Price");
        entry.Rarity = item.Enum<Enum::RarityType>("Rarity");
        entry.AchievementEvent = item.Enum<Enum::InteractionEvents>("AchievementEvent");
        library->Content().push_back(std::move(entry));
    }
    return library;
}

Data::PlayerData LoadDefaultPlayer(const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::FromFile(file);
    Data::PlayerData data = Data::ReadPlayerData(reader);
    // The Bear purse is required even when this loader is used alone; the purses for the other
    // kinds depend on the catalogues and are checked in LoadEconomyContent.
    if (!data.ItemPurses.Has(Enum::ProductionType::Bear)) reader.FailAt("ItemPurses", "must hold a Bear purse");
    std::set<Enum::ProductionType> kinds;
    for (const Data::PlayerItemPurseBucket& purse : data.ItemPurses.Content()) {
        // insert reports whether the kind was new, so purses of Human, Bear and Human fail at the
        // third.
        if (!kinds.insert(purse.Key()).second) reader.FailAt("ItemPurses", "holds two purses of one kind");
    }
    return data;
}

Data::LevelProgressPrefs LoadLevelProgress(const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::FromFile(file);
    Data::LevelProgressPrefs library;
    for (const JsonReader& item : reader.Array("Entries")) {
        Data::LevelProgressBucket entry;
        entry.Name = NonEmpty(item, "Name");
        entry.SetKey(item.Enum<Enum::LevelManagerEnum>("Key"));
        // Read with plain Int, so negative progress is accepted.
        entry.Progress = item.Int("Progress");
        library.Content().push_back(std::move(entry));
    }
    return library;
}

AchievementContent LoadAchievements(const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::FromFile(file);
    AchievementContent content;
    // The field must be present even when nothing breaks a streak; Default then says so and lifts
    // the check after the loop.
    content.RevokeEvent = reader.Enum<Enum::InteractionEvents>("RevokeEvent");
    for (const JsonReader& item : reader.Array("Counters")) {
        Data::CollectibleAchievement entry;
        entry.Name = NonEmpty(item, "Name");
        entry.SetKey(item.Enum<Enum::InteractionEvents>("Key"));
        entry.CurrentValue = NonNegative(item, "CurrentValue");
        entry.TargetCount = NonNegative(item, "TargetCount");
        content.Counters.Content().push_back(std::move(entry));
    }
    // The revoke event resets the winning streak, so a streak counter must exist when one is set.
    if (content.RevokeEvent != Enum::InteractionEvents::Default &&
        !content.Counters.Has(Enum::InteractionEvents::WinInRow)) {
        reader.FailAt("Counters", "needs a WinInRow counter when a RevokeEvent is set");
    }
    return content;
}

std::unique_ptr<Data::CohortLibrarySO> LoadCohortLibrary(const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::FromFile(file);
    auto library = std::make_unique<Data::CohortLibrarySO>();
    for (const JsonReader& item : reader.Array("Cohorts")) {
        Data::Cohort cohort;
        cohort.CohortEnum = item.Enum<Enum::CohortEnum>("CohortEnum");
        cohort.Values = item.Ints("Values");
        // Starts empty for each cohort: a mode index may belong to several cohorts, but only once
        // to each.
        std::set<int> seen;
        for (int value : cohort.Values) {
            // Values 0, 2, 2 fail at the second 2, and a negative value fails before it is
            // inserted. An empty list passes.
            if (value < 0 || !seen.insert(value).second) item.FailAt("Values", "must be distinct mode indices");
        }
        library->Cohorts.push_back(std::move(cohort));
    }
    return library;
}

// Entries are copied, so the result does not depend on the catalogues afterwards. The pointers are
// used without a null check, so each must point to a library.
std::unique_ptr<Data::ItemLibrary> CollectAchievementHeroes(const std::vector<const Data::ItemLibrary*>& catalogues) {
    auto heroes = std::make_unique<Data::ItemLibrary>();
    heroes->name = "AchievementHeroes";
    heroes->Type = Enum::ProductionType::None;
    for (const Data::ItemLibrary* catalogue : catalogues) {
        for (const Data::ItemBucket& entry : catalogue->Content()) {
            // Default marks a hero that no achievement unlocks.
            if (entry.AchievementEvent != Enum::InteractionEvents::Default) heroes->Content().push_back(entry);
        }
    }
    return heroes;
}

std::unique_ptr<EconomyContent> LoadEconomyContent(const std::filesystem::path& assetsDir) {
    auto content = std::make_unique<EconomyContent>();
    std::set<Enum::PersonType> heroes;
    std::set<Enum::ProductionType> kinds;
    for (const char* name : kCatalogueFiles) {
        auto catalogue = LoadItemLibrary(assetsDir / name);
        if (!kinds.insert(catalogue->Type).second) {
            // The reader that knew the file ended with LoadItemLibrary, so the message is put
            // together here in the same form of file, field and problem.
            throw Engine::FatalError(std::string(name) + ": Type: another catalogue has this kind");
        }
        for (const Data::ItemBucket& entry : catalogue->Content()) {
            if (!heroes.insert(entry.Key()).second) {
                throw Engine::FatalError(std::string(name) + ": " + std::string(Enum::NameOf(entry.Key())) +
                                         " is in another catalogue too");
            }
        }
        // Comes after both checks because the move leaves catalogue null.
        content->HeroCatalogues.push_back(std::move(catalogue));
    }
    content->DefaultPlayer = LoadDefaultPlayer(assetsDir / "DefaultPlayer.json");
    // Works in one direction: each catalogue kind needs a purse, but a purse without a catalogue
    // is accepted.
    for (Enum::ProductionType kind : kinds) {
        if (!content->DefaultPlayer.ItemPurses.Has(kind)) {
            throw Engine::FatalError("DefaultPlayer.json: ItemPurses: has no purse for " +
                                     std::string(Enum::NameOf(kind)) + " heroes");
        }
    }
    content->LevelProgress = LoadLevelProgress(assetsDir / "LevelProgress.json");
    content->Achievements = LoadAchievements(assetsDir / "Achievements.json");
    content->Cohorts = LoadCohortLibrary(assetsDir / "Cohorts.json");
    // Needs HeroCatalogues filled; called before the loop, it would give an empty library.
    content->AchievementHeroes = CollectAchievementHeroes(content->Catalogues());
    return content;
}

}  // namespace Assets::Scripts::Helpers::DataServices
