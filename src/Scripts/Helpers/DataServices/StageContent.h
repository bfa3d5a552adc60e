#pragma once
// The stage's data assets, read from assets/ with validation (a missing or malformed field, an unknown or
// repeated hero or country stops the game with Engine::FatalError naming the file and the field):
//
//   NamePool.json      the rival nicknames                       {"names": ["SwiftFox", ...]}
//   CountryFlags.json  one flag picture per country              {"countries": [{"country", "flag"}]}
//   HeroLooks.json     one look per hero: base picture, tint,    {"heroes": [{"hero", "emoji", "tint": "#RRGGBB",
//                      accessory picture                                      "accessory"}]}
//
// Pictures are names the window draws (emoji sequences).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/UI/Color.h"
#include "Scripts/Data/SO/NamePoolSO/PoolNameDataSO.h"
#include "Scripts/Data/SO/SOLibs/NameFieldLibraries.h"
#include "Scripts/Enum/PersonType.h"

namespace Assets::Scripts::Helpers::DataServices {

struct HeroLook {
    Enum::PersonType Hero = Enum::PersonType::None;
    std::string Emoji;      // the base picture of the hero's kind
    Engine::Color Tint;     // tells the heroes of a kind apart
    std::string Accessory;  // a small picture worn beside the base one
};

class JsonReader;
// The field read as an opaque colour written "#RRGGBB"; anything else fails naming the field.
[[nodiscard]] Engine::Color ReadTint(const JsonReader& entry, std::string_view field);

[[nodiscard]] std::unique_ptr<Data::PoolNameDataSO> LoadNamePool(const std::filesystem::path& file);
[[nodiscard]] std::unique_ptr<Data::CountryLibrary> LoadCountryFlags(const std::filesystem::path& file);
[[nodiscard]] std::vector<HeroLook> LoadHeroLooks(const std::filesystem::path& file);

}  // namespace Assets::Scripts::Helpers::DataServices
