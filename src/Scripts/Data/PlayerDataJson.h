#pragma once
// PlayerData as JSON: the save file's record and the default record authored in assets/DefaultPlayer.json
// share this form. Enumeration values are written by name.
//
//   {"Name": "Player", "Country": "Pirates", "ActualSkin": "BearBrown",
//    "CoinBucket": {"Name": "", "Key": "Coins", "AchievementEvent": "OnCoinResourceUpdated", "Valuation": 120},
//    "ItemPurses": [{"Name": "Bear", "Key": "Bear", "AchievementEvent": "OnBearResourceUpdated",
//                    "Valuation": ["BearBrown"]}, ...],
//    "CohortType": "C", "AveragePrintSpeed": 2.5, "PassedBattleCount": 3}

#include <nlohmann/json.hpp>

#include "Scripts/Data/PlayerData.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"

namespace Assets::Scripts::Data {

void to_json(nlohmann::json& out, const PlayerData& data);  // NOLINT(readability-identifier-naming): nlohmann's name

// Reads every field; a missing or malformed one throws Engine::FatalError naming the source and the field.
// A purse whose list is null reads as an empty list (a purse always has a list).
[[nodiscard]] PlayerData ReadPlayerData(const Helpers::DataServices::JsonReader& reader);

// The save file's reading. A name that this version does not know (a hero, kind, country or cohort that a
// later version renamed or added) costs only that value, logged: an unknown hero is skipped, a purse of an
// unknown kind is dropped (AddMissingPurses gives that kind back empty), and any other unknown name takes the
// value `defaults` holds for it (for a purse's event, the event of the defaults' purse of that kind). Missing
// or malformed fields still throw, as in ReadPlayerData.
[[nodiscard]] PlayerData ReadSavedPlayerData(const Helpers::DataServices::JsonReader& reader, const PlayerData& defaults);

// Appends, in `defaults` order, an empty purse for every kind that `data` lacks, with the default purse's
// name and event. A record saved before a kind existed thus gets that kind's purse.
void AddMissingPurses(PlayerData& data, const PlayerData& defaults);

}  // namespace Assets::Scripts::Data
