#include "Scripts/Data/PlayerDataJson.h"

#include <cmath>
#include <string>

#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/ProductionType.h"

namespace Assets::Scripts::Data {

namespace {

using Enum::NameOf;
using Helpers::DataServices::JsonReader;

template <class TPurse>
nlohmann::json PurseHead(const TPurse& purse) {
    return {{"Name", purse.Name}, {"Key", NameOf(purse.Key())}, {"AchievementEvent", NameOf(purse.AchievementEvent)}};
}

PlayerItemPurseBucket ReadItemPurse(const JsonReader& reader) {
    PlayerItemPurseBucket purse(reader.Enum<Enum::ProductionType>("Key"),
                                reader.Enum<Enum::InteractionEvents>("AchievementEvent"));
    purse.Name = reader.String("Name");
    if (!reader.IsNull("Valuation")) purse.SetValuation(reader.Enums<Enum::PersonType>("Valuation"));
    return purse;
}

}  // namespace

void to_json(nlohmann::json& out, const PlayerData& data) {
    nlohmann::json coins = PurseHead(data.CoinBucket);
    coins["Valuation"] = data.CoinBucket.Valuation();
    nlohmann::json purses = nlohmann::json::array();
    for (const PlayerItemPurseBucket& purse : data.ItemPurses.Content()) {
        nlohmann::json entry = PurseHead(purse);
        nlohmann::json heroes = nlohmann::json::array();
        for (Enum::PersonType hero : purse.Valuation()) heroes.push_back(NameOf(hero));
        entry["Valuation"] = std::move(heroes);
        purses.push_back(std::move(entry));
    }
    out = {{"Name", data.Name},
           {"Country", NameOf(data.Country)},
           {"ActualSkin", NameOf(data.ActualSkin)},
           {"CoinBucket", std::move(coins)},
           {"ItemPurses", std::move(purses)},
           {"CohortType", NameOf(data.CohortType)},
           // JSON has no NaN or infinity (they would be written as null and the record would not load back);
           // such a speed means nothing, so it is written as none yet.
           {"AveragePrintSpeed", std::isfinite(data.AveragePrintSpeed) ? data.AveragePrintSpeed : 0.0},
           {"PassedBattleCount", data.PassedBattleCount}};
}

PlayerData ReadPlayerData(const JsonReader& reader) {
    PlayerData data;
    data.Name = reader.String("Name");
    data.Country = reader.Enum<Enum::CountryType>("Country");
    data.ActualSkin = reader.Enum<Enum::PersonType>("ActualSkin");

    const JsonReader coins = reader.Object("CoinBucket");
    data.CoinBucket = PlayerCurrencyPurseBucket(coins.Enum<Enum::CurrencyType>("Key"),
                                                coins.Enum<Enum::InteractionEvents>("AchievementEvent"));
    data.CoinBucket.Name = coins.String("Name");
    const int balance = coins.Int("Valuation");
    if (balance < 0) coins.FailAt("Valuation", "must not be negative");
    data.CoinBucket.SetValuation(balance);

    for (const JsonReader& purse : reader.Array("ItemPurses")) data.ItemPurses.Content().push_back(ReadItemPurse(purse));

    data.CohortType = reader.Enum<Enum::CohortEnum>("CohortType");
    data.AveragePrintSpeed = reader.Double("AveragePrintSpeed");
    data.PassedBattleCount = reader.Int("PassedBattleCount");
    return data;
}

void AddMissingPurses(PlayerData& data, const PlayerData& defaults) {
    for (const PlayerItemPurseBucket& purse : defaults.ItemPurses.Content()) {
        if (data.ItemPurses.Has(purse.Key())) continue;
        PlayerItemPurseBucket empty(purse.Key(), purse.AchievementEvent);
        empty.Name = purse.Name;
        data.ItemPurses.Content().push_back(std::move(empty));
    }
}

}  // namespace Assets::Scripts::Data
