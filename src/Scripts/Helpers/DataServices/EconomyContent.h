#pragma once
// The economy's data assets, read from assets/ with validation (a missing or malformed field stops the game
// with Engine::FatalError naming the file and the field):
//
//   HeroesHuman.json, HeroesBunny.json, HeroesBear.json, HeroesCat.json   the hero catalogues
//   DefaultPlayer.json    the record of a new player (one hero purse per kind, a Bear purse among them)
//   LevelProgress.json    one progress entry per typing mode
//   Achievements.json     the counters with their targets, and the event that breaks a winning streak
//   Cohorts.json          the cohort library

#include <filesystem>
#include <memory>
#include <vector>

#include "Scripts/Data/CollectibleAchievement.h"
#include "Scripts/Data/LevelProgress.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Data/SO/CohortLibrarySO.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"
#include "Scripts/Data/SO/SOTransactions/CurrencyTransaction.h"
#include "Scripts/Data/SO/SOTransactions/ItemTransaction.h"
#include "Scripts/Enum/InteractionEvents.h"

namespace Assets::Scripts::Helpers::DataServices {

struct AchievementContent {
    Data::CollectibleAchievementLibrary Counters;
    Enum::InteractionEvents RevokeEvent = Enum::InteractionEvents::Default;
};

// Everything the economy's components read, and the two transaction channels; owned by the application and
// outliving the scene.
struct EconomyContent {
    std::vector<std::unique_ptr<Data::ItemLibrary>> HeroCatalogues;  // Human, Bunny, Bear, Cat
    std::unique_ptr<Data::ItemLibrary> AchievementHeroes;            // the catalogue entries an achievement unlocks
    Data::PlayerData DefaultPlayer;
    Data::LevelProgressPrefs LevelProgress;
    AchievementContent Achievements;
    std::unique_ptr<Data::CohortLibrarySO> Cohorts;
    std::unique_ptr<Data::CurrencyTransaction> CurrencyTransaction = std::make_unique<Data::CurrencyTransaction>();
    std::unique_ptr<Data::ItemTransaction> ItemTransaction = std::make_unique<Data::ItemTransaction>();

    [[nodiscard]] std::vector<const Data::ItemLibrary*> Catalogues() const;
};

[[nodiscard]] std::unique_ptr<Data::ItemLibrary> LoadItemLibrary(const std::filesystem::path& file);
[[nodiscard]] Data::PlayerData LoadDefaultPlayer(const std::filesystem::path& file);
[[nodiscard]] Data::LevelProgressPrefs LoadLevelProgress(const std::filesystem::path& file);
[[nodiscard]] AchievementContent LoadAchievements(const std::filesystem::path& file);
[[nodiscard]] std::unique_ptr<Data::CohortLibrarySO> LoadCohortLibrary(const std::filesystem::path& file);

// The entries of the catalogues that an achievement unlocks, in catalogue order.
[[nodiscard]] std::unique_ptr<Data::ItemLibrary> CollectAchievementHeroes(
    const std::vector<const Data::ItemLibrary*>& catalogues);

// Reads every file above from `assetsDir` and checks them against each other: no hero in two catalogues,
// no two catalogues of one kind, a purse in the default record for every catalogue's kind.
[[nodiscard]] std::unique_ptr<EconomyContent> LoadEconomyContent(const std::filesystem::path& assetsDir);

}  // namespace Assets::Scripts::Helpers::DataServices
