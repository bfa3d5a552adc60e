/*
 * Builds the stage's name pool, country flags and hero looks from JSON. Each loader opens its file
 * as a root reader, walks one named array in file order and appends one element per entry,
 * checking fields as it reads them. The checks have no else branch: the lines after a failed one
 * count on Fail and FailAt not returning. The sets that catch repeats are local to a call, so
 * repeats are found within one file only.
 */
#include "Scripts/Helpers/DataServices/StageContent.h"

#include <set>

#include "Scripts/Enum/CountryType.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"

namespace Assets::Scripts::Helpers::DataServices {

Engine::Color ReadTint(const JsonReader& entry, std::string_view field) {
    const std::string text = entry.String(field);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    bool valid = text.size() == 7 && text[0] == '#';
    // Stops at the first character that is not a hex digit; thanks to the length test above, the
    // loop covers just the six digits.
    for (std::size_t i = 1; valid && i < text.size(); ++i) valid = hex(text[i]) >= 0;
    if (!valid) entry.FailAt(field, "must be a colour written #RRGGBB, not \"" + text + "\"");
    // Two hex digits make one channel from 0 to 1: in "#FF8000" channel(1) is 15 * 16 + 15 = 255,
    // giving 1, and channel(3) is 128 / 255, about 0.5.
    auto channel = [&](std::size_t at) { return static_cast<float>(hex(text[at]) * 16 + hex(text[at + 1])) / 255.0f; };
    return {channel(1), channel(3), channel(5), 1};
}

namespace {

std::string ReadPicture(const JsonReader& entry, std::string_view field) {
    std::string picture = entry.String(field);
    if (picture.empty()) entry.FailAt(field, "must name a picture");
    return picture;
}

}  // namespace

std::unique_ptr<Data::PoolNameDataSO> LoadNamePool(const std::filesystem::path& file) {
    const JsonReader root = JsonReader::FromFile(file);
    auto pool = std::make_unique<Data::PoolNameDataSO>();
    pool->name = "NamePool";
    for (const JsonReader& item : root.Array("names")) {
        // The type is tested before get, so a number or null is reported through the reader.
        // Repeated names are kept.
        if (!item.Value().is_string()) item.Fail("must be a text");
        std::string name = item.Value().get<std::string>();
        if (name.empty()) item.Fail("must not be empty");
        pool->_namesList.push_back(std::move(name));
    }
    return pool;
}

std::unique_ptr<Data::CountryLibrary> LoadCountryFlags(const std::filesystem::path& file) {
    const JsonReader root = JsonReader::FromFile(file);
    auto library = std::make_unique<Data::CountryLibrary>();
    library->name = "CountryFlags";
    std::set<Enum::CountryType> seen;
    for (const JsonReader& entry : root.Array("countries")) {
        Data::CountryBucket bucket;
        const auto country = entry.Enum<Enum::CountryType>("country");
        // The second member is false when the country was already in the set.
        if (!seen.insert(country).second) entry.FailAt("country", "names a country listed before");
        bucket.SetKey(country);
        bucket.Name = std::string(Enum::NameOf(country));
        bucket.CountrySprite.name = ReadPicture(entry, "flag");
        bucket.CountrySprite.nativeSize = {64, 48};
        library->Content().push_back(std::move(bucket));
    }
    return library;
}

std::vector<HeroLook> LoadHeroLooks(const std::filesystem::path& file) {
    const JsonReader root = JsonReader::FromFile(file);
    std::vector<HeroLook> looks;
    std::set<Enum::PersonType> seen;
    for (const JsonReader& entry : root.Array("heroes")) {
        HeroLook look;
        look.Hero = entry.Enum<Enum::PersonType>("hero");
        // None is also HeroLook's default, so it would leave a look that belongs to no hero.
        if (look.Hero == Enum::PersonType::None) entry.FailAt("hero", "must name a hero");
        if (!seen.insert(look.Hero).second) entry.FailAt("hero", "names a hero listed before");
        look.Emoji = ReadPicture(entry, "emoji");
        look.Tint = ReadTint(entry, "tint");
        look.Accessory = ReadPicture(entry, "accessory");
        looks.push_back(std::move(look));
    }
    return looks;
}

}  // namespace Assets::Scripts::Helpers::DataServices
