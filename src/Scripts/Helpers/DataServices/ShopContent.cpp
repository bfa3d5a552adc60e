/*
 * Builds the shop's settings from JSON and checks that its rarities cover the hero catalogues.
 * LoadShopContent sees only its own file, so it can refuse repeated or malformed entries but
 * cannot tell which rarities are needed. CheckShopRarities answers that later, once both the shop
 * and the catalogues are loaded.
 */
#include "Scripts/Helpers/DataServices/ShopContent.h"

#include <set>
#include <string>

#include "Engine/Log.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"
#include "Scripts/Helpers/DataServices/StageContent.h"

namespace Assets::Scripts::Helpers::DataServices {

std::unique_ptr<ShopContent> LoadShopContent(const std::filesystem::path& file) {
    const JsonReader json = JsonReader::FromFile(file);
    auto shop = std::make_unique<ShopContent>();
    shop->SlotsOnPage = json.Int("slotsOnPage");
    if (shop->SlotsOnPage < 1) json.FailAt("slotsOnPage", "must be at least 1");
    shop->StoreVideoCoins = json.Int("storeVideoCoins");
    if (shop->StoreVideoCoins < 1) json.FailAt("storeVideoCoins", "must be at least 1");

    // Holds the rarities seen so far; insert reports false in its second member when the value was
    // already there.
    std::set<Enum::RarityType> rarities;
    for (const JsonReader& entry : json.Array("rarities")) {
        Data::ShopRarityBucket bucket;
        const auto rarity = entry.Enum<Enum::RarityType>("rarity");
        if (!rarities.insert(rarity).second) entry.FailAt("rarity", "repeats " + std::string(Enum::NameOf(rarity)));
        bucket.SetKey(rarity);
        bucket.Name = std::string(Enum::NameOf(rarity));
        // The background field must exist but may be an empty string, unlike a tab's sprite below.
        bucket.Background = {entry.String("background"), {168, 168}};
        bucket.Tint = ReadTint(entry, "tint");
        shop->Rarities.Content().push_back(bucket);
    }

    std::set<Enum::ProductionType> kinds;
    for (const JsonReader& entry : json.Array("tabs")) {
        Data::ShopCellDecorationBucket bucket;
        const auto kind = entry.Enum<Enum::ProductionType>("kind");
        // None is a valid name of the enumeration, so parsing accepts it and it has to be refused
        // here.
        if (kind == Enum::ProductionType::None) entry.FailAt("kind", "must be a hero kind");
        if (!kinds.insert(kind).second) entry.FailAt("kind", "repeats " + std::string(Enum::NameOf(kind)));
        bucket.SetKey(kind);
        bucket.Name = std::string(Enum::NameOf(kind));
        bucket.Sprite = {entry.String("sprite"), {64, 64}};
        if (bucket.Sprite.empty()) entry.FailAt("sprite", "must name a picture");
        bucket.Ratio = entry.Float("ratio");
        if (!(bucket.Ratio > 0)) entry.FailAt("ratio", "must be above 0");
        // Tabs are appended in file order, which becomes their order in the library.
        shop->Tabs.Content().push_back(bucket);
    }
    if (shop->Tabs.Content().empty()) json.FailAt("tabs", "lists no tab");
    return shop;
}

void CheckShopRarities(const ShopContent& shop, const std::vector<const Data::ItemLibrary*>& catalogues,
                       const std::string& source) {
    for (const Data::ItemLibrary* catalogue : catalogues) {
        // Null catalogues are skipped, so a caller may pass ones that were not loaded.
        if (!catalogue) continue;
        for (const Data::ItemBucket& entry : catalogue->Content())
            if (!shop.Rarities.Has(entry.Rarity))
                throw Engine::FatalError(source + ": rarities: no background for " + std::string(Enum::NameOf(entry.Rarity)) +
                                         ", the rarity of " + std::string(Enum::NameOf(entry.Key())));
    }
}

}  // namespace Assets::Scripts::Helpers::DataServices
