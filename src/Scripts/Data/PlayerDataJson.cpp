/*
 * Turns the player's record into JSON and back. Writing goes through to_json; both public readers
 * end in ReadRecord, whose `defaults` pointer picks the strict or the tolerant reading and is
 * handed down to ReadItemPurse and ReadName. The tolerant reading can leave out a purse, so
 * AddMissingPurses belongs after it wherever one purse per kind is needed. The writer and the
 * readers spell the same field names and must change together, since a missing field throws.
 */
#include "Scripts/Data/PlayerDataJson.h"

#include <cmath>
#include <optional>
#include <string>

#include "Engine/Log.h"

#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/ProductionType.h"

namespace Assets::Scripts::Data {

namespace {

using Enum::NameOf;
using Helpers::DataServices::JsonReader;

// The three fields that coin and hero purses share. The caller adds "Valuation" itself, because it
// is a number for coins and a list of names for heroes.
template <class TPurse>
nlohmann::json PurseHead(const TPurse& purse) {
    return {{"Name", purse.Name}, {"Key", NameOf(purse.Key())}, {"AchievementEvent", NameOf(purse.AchievementEvent)}};
}

// Both readings share one walk: `defaults` null reads strictly (an unknown name throws), otherwise a name
// this version does not know is logged and replaced or skipped (see ReadSavedPlayerData).
std::string FieldPath(const JsonReader& reader, std::string_view field) {
    // The top-level reader has an empty path, so its fields are logged without a leading dot; a
    // nested field is joined to its parent's path.
    return reader.Path().empty() ? std::string(field) : reader.Path() + "." + std::string(field);
}

void LogUnknown(const JsonReader& reader, const std::string& path, const std::string& consequence) {
    Engine::Log::Error(reader.Source() + ": " + path + ": a name this version does not know; " + consequence);
}

// In the strict reading `fallback` is ignored. In the tolerant one only an unknown name leads to
// it.
template <class E>
E ReadName(const JsonReader& reader, std::string_view field, const PlayerData* defaults, E fallback) {
    if (!defaults) return reader.Enum<E>(field);
    if (const std::optional<E> known = reader.KnownEnum<E>(field)) return *known;
    LogUnknown(reader, FieldPath(reader, field), std::string(NameOf(fallback)) + " is used");
    return fallback;
}

// Gives nullopt only in the tolerant reading, for an unknown kind; without a key the purse could
// not be filed.
std::optional<PlayerItemPurseBucket> ReadItemPurse(const JsonReader& reader, const PlayerData* defaults) {
    std::optional<Enum::ProductionType> kind;
    if (!defaults) {
        kind = reader.Enum<Enum::ProductionType>("Key");
    } else if (kind = reader.KnownEnum<Enum::ProductionType>("Key"); !kind) {
        LogUnknown(reader, FieldPath(reader, "Key"), "the purse is dropped");
        return std::nullopt;
    }
    // The defaults may lack this kind as well; an unknown event then becomes Default.
    const PlayerItemPurseBucket* authored = defaults ? defaults->ItemPurses.Item(*kind) : nullptr;
    PlayerItemPurseBucket purse(*kind, ReadName(reader, "AchievementEvent", defaults,
                                                authored ? authored->AchievementEvent : Enum::InteractionEvents::Default));
    purse.Name = reader.String("Name");
    if (reader.IsNull("Valuation")) return purse;
    if (!defaults) {
        purse.SetValuation(reader.Enums<Enum::PersonType>("Valuation"));
        return purse;
    }
    // Heroes are read one by one here, so that an unknown name costs one hero and not the list.
    // None is a known name but no hero, so it is skipped too. A repeat is dropped without a log
    // line: BearBrown, an unknown name, BearBrown gives a list of one hero and one line in the
    // log.
    for (const JsonReader& item : reader.Array("Valuation")) {
        const std::optional<Enum::PersonType> hero = item.KnownEnumValue<Enum::PersonType>();
        if (!hero || *hero == Enum::PersonType::None) {
            LogUnknown(item, item.Path(), "the hero is skipped");
        } else if (!purse.Holds(*hero)) {
            purse.Valuation().push_back(*hero);
        }
    }
    return purse;
}

PlayerData ReadRecord(const JsonReader& reader, const PlayerData* defaults) {
    // Lets the strict reading pass a fallback to ReadName as well, which never uses it there.
    const PlayerData fresh;
    const PlayerData& fallback = defaults ? *defaults : fresh;
    PlayerData data;
    data.Name = reader.String("Name");
    data.Country = ReadName(reader, "Country", defaults, fallback.Country);
    data.ActualSkin = ReadName(reader, "ActualSkin", defaults, fallback.ActualSkin);

    const JsonReader coins = reader.Object("CoinBucket");
    // The whole purse is replaced here, so its name and balance must be set after this step or
    // they would be lost.
    data.CoinBucket = PlayerCurrencyPurseBucket(ReadName(coins, "Key", defaults, fallback.CoinBucket.Key()),
                                                ReadName(coins, "AchievementEvent", defaults,
                                                         fallback.CoinBucket.AchievementEvent));
    data.CoinBucket.Name = coins.String("Name");
    const int balance = coins.Int("Valuation");
    // Refused in both readings: the defaults stand in for unknown names, not for bad numbers.
    if (balance < 0) coins.FailAt("Valuation", "must not be negative");
    data.CoinBucket.SetValuation(balance);

    for (const JsonReader& entry : reader.Array("ItemPurses")) {
        if (std::optional<PlayerItemPurseBucket> purse = ReadItemPurse(entry, defaults))
            data.ItemPurses.Content().push_back(std::move(*purse));
    }

    data.CohortType = ReadName(reader, "CohortType", defaults, fallback.CohortType);
    data.AveragePrintSpeed = reader.Double("AveragePrintSpeed");
    data.PassedBattleCount = reader.Int("PassedBattleCount");
    return data;
}

}  // namespace

// The JSON library finds this function by its name and namespace when a PlayerData is converted.
// Enumerations are written as names, so reordering their values leaves old saves readable.
void to_json(nlohmann::json& out, const PlayerData& data) {
    nlohmann::json coins = PurseHead(data.CoinBucket);
    coins["Valuation"] = data.CoinBucket.Valuation();
    nlohmann::json purses = nlohmann::json::array();
    for (const PlayerItemPurseBucket& purse : data.ItemPurses.Content()) {
        nlohmann::json entry = PurseHead(purse);
        // Starts as an array because a default JSON value is null; a purse without heroes is thus
        // written as [].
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

PlayerData ReadPlayerData(const JsonReader& reader) { return ReadRecord(reader, nullptr); }

PlayerData ReadSavedPlayerData(const JsonReader& reader, const PlayerData& defaults) {
    return ReadRecord(reader, &defaults);
}

void AddMissingPurses(PlayerData& data, const PlayerData& defaults) {
    for (const PlayerItemPurseBucket& purse : defaults.ItemPurses.Content()) {
        if (data.ItemPurses.Has(purse.Key())) continue;
        // Built anew instead of copied, so that the heroes in the default purse are not given to
        // the player: a default Bear purse holding BearBrown is added as an empty Bear purse.
        PlayerItemPurseBucket empty(purse.Key(), purse.AchievementEvent);
        empty.Name = purse.Name;
        data.ItemPurses.Content().push_back(std::move(empty));
    }
}

}  // namespace Assets::Scripts::Data
