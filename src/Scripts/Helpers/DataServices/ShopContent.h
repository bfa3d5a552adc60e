#pragma once
// The hero shop's data asset, assets/Shop.json, read with validation (a missing or malformed field, an unknown
// or repeated rarity or kind stops the game with Engine::FatalError naming the file and the field):
//
//   {"slotsOnPage": 8,                     cards on a page (at least 1)
//    "storeVideoCoins": 600,               coins the store pays for one watched video (at least 1)
//    "rarities": [{"rarity": "White", "background": "", "tint": "#RRGGBB"}, ...]   one per rarity used
//    "tabs": [{"kind": "Human", "sprite": "🧑", "ratio": 1.0}, ...]}                 in tab order
//
// The heroes for sale, with prices, rarities and unlocking achievements, are the hero catalogues
// (EconomyContent); every rarity they use must have a background here (CheckShopRarities).

#include <filesystem>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ShopLibraries.h"

namespace Assets::Scripts::Helpers::DataServices {

struct ShopContent {
    int SlotsOnPage = 8;
    int StoreVideoCoins = 600;
    Data::ShopRarityLibrary Rarities;
    Data::ShopCellDecorationLibrary Tabs;
    // Not in Shop.json: each hero's accessory picture (HeroLooks.json), worn as a badge on its card; filled by
    // the scene assembly.
    std::map<Enum::PersonType, std::string> Badges;
};

[[nodiscard]] std::unique_ptr<ShopContent> LoadShopContent(const std::filesystem::path& file);
// Throws FatalError naming `source` and the first catalogue entry whose rarity has no background.
void CheckShopRarities(const ShopContent& shop, const std::vector<const Data::ItemLibrary*>& catalogues,
                       const std::string& source = "Shop.json");

}  // namespace Assets::Scripts::Helpers::DataServices
