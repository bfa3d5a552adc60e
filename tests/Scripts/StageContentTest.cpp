// Holds the content the stage draws from to its rules: the rival name pool (nicknames a player could have
// picked, so only what the name field accepts), the hero looks (one per hero, of its kind, no two alike) and
// the country flags (one per country). Every file must parse, and every entry must name a known value once.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Text/Utf.h"
#include "Scripts/Enum/CountryType.h"
#include "Scripts/Enum/PersonType.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
using Assets::Scripts::Helpers::DataServices::JsonReader;

const std::filesystem::path kAssets{TB_ASSETS_DIR};

std::u32string CodePoints(const std::string& utf8) {
    const std::u16string units = Engine::Text::ToUtf16(utf8);
    std::u32string out;
    for (std::size_t i = 0; i < units.size();) out.push_back(Engine::Text::NextCodePoint(units, i));
    return out;
}

bool IsLatin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsCyrillic(char32_t c) {
    return (c >= U'а' && c <= U'я') || (c >= U'А' && c <= U'Я') || c == U'ё' || c == U'Ё';
}

// Why `name` could not be a nickname typed into the name field, or "" when it could. Letters of one script
// only: a name mixing Latin and Cyrillic letters is a look-alike trap, not a nickname.
std::string NicknameFault(const std::string& name) {
    if (Engine::Text::ToUtf8(Engine::Text::ToUtf16(name)) != name) return "not valid UTF-8";
    const std::u32string cps = CodePoints(name);
    if (cps.size() < 3 || cps.size() > 16) return "length " + std::to_string(cps.size()) + " outside 3 to 16";
    bool latin = false, cyrillic = false;
    for (char32_t c : cps) {
        latin = latin || IsLatin(c);
        cyrillic = cyrillic || IsCyrillic(c);
        if (!IsLatin(c) && !IsCyrillic(c) && !(c >= U'0' && c <= U'9') && c != U'_')
            return "character U+" + std::to_string(static_cast<unsigned>(c)) + " is refused by the name field";
    }
    if (latin && cyrillic) return "mixes Latin and Cyrillic letters";
    if (!latin && !cyrillic) return "has no letter";
    if (name.starts_with("Player_")) return "looks like a generated name";
    return {};
}

TEST(StageContent, RivalNamesAreNicknamesThePlayerCouldHavePicked) {
    const auto pool = JsonReader::FromFile(kAssets / "NamePool.json");
    std::set<std::string> seen;
    bool anyLatin = false, anyCyrillic = false;
    for (const JsonReader& entry : pool.Array("names")) {
        ASSERT_TRUE(entry.Value().is_string());
        const auto name = entry.Value().get<std::string>();
        const auto fault = NicknameFault(name);
        EXPECT_EQ(fault, "") << name;
        EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
        const auto cps = CodePoints(name);
        for (char32_t c : cps) {
            anyLatin = anyLatin || IsLatin(c);
            anyCyrillic = anyCyrillic || IsCyrillic(c);
        }
    }
    EXPECT_GE(seen.size(), 60u);
    EXPECT_TRUE(anyLatin && anyCyrillic) << "the lobby should look international";
}

TEST(StageContent, NicknameRuleRefusesWhatTheNameFieldRefuses) {
    const std::pair<const char*, const char*> cases[] = {
        {"Swift_Fox7", ""},
        {"Котик_2012", ""},
        {"Swift Fox", "refused by the name field"},
        {"Swift-Fox", "refused by the name field"},
        {"\xD0\x9Ao\xD1\x82\xD0\xB8\xD0\xBA", "mixes Latin and Cyrillic"},  // a Latin o among Cyrillic letters
        {"Ab", "outside 3 to 16"},
        {"Player_12", "generated name"},
        {"12345", "no letter"},
    };
    for (const auto& [name, fragment] : cases) {
        const auto fault = NicknameFault(name);
        if (std::string(fragment).empty()) {
            EXPECT_EQ(fault, "") << name;
        } else {
            EXPECT_NE(fault.find(fragment), std::string::npos) << name << ": " << fault;
        }
    }
}

// The base picture of each kind of hero; the tint and the accessory tell the heroes of a kind apart.
const std::map<Enum::ProductionType, std::string> kKindEmoji{
    {Enum::ProductionType::Human, "\xF0\x9F\xA7\x91"},  // person
    {Enum::ProductionType::Bunny, "\xF0\x9F\x90\xB0"},  // rabbit face
    {Enum::ProductionType::Bear, "\xF0\x9F\x90\xBB"},   // bear face
    {Enum::ProductionType::Cat, "\xF0\x9F\x90\xB1"},    // cat face
};

bool IsTint(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// One picture: a single code point or a sequence of a few (a flag, a joined emoji), nothing else in the text.
bool IsPicture(const std::string& s) {
    const auto cps = CodePoints(s);
    if (cps.empty() || cps.size() > 4 || Engine::Text::ToUtf8(Engine::Text::ToUtf16(s)) != s) return false;
    for (char32_t c : cps)
        if (c < 0x2000 || c == 0xFFFD) return false;  // no letters, spaces or replacement characters
    return true;
}

TEST(StageContent, EveryHeroHasALookOfItsKindAndNoTwoAreAlike) {
    const auto content = Assets::Scripts::Helpers::DataServices::LoadEconomyContent(kAssets);
    std::map<Enum::PersonType, Enum::ProductionType> kindOf;
    for (const auto* catalogue : content->Catalogues())
        for (const auto& entry : catalogue->Content()) kindOf[entry.Key()] = catalogue->Type;

    const auto looks = JsonReader::FromFile(kAssets / "HeroLooks.json");
    std::set<Enum::PersonType> seen;
    std::set<std::tuple<std::string, std::string, std::string>> distinctLooks;
    std::map<Enum::ProductionType, std::set<std::string>> tintsOfKind, accessoriesOfKind;
    for (const JsonReader& entry : looks.Array("heroes")) {
        const auto hero = entry.Enum<Enum::PersonType>("hero");
        const auto name = std::string(Enum::NameOf(hero));
        ASSERT_NE(hero, Enum::PersonType::None);
        EXPECT_TRUE(seen.insert(hero).second) << "twice: " << name;
        const auto emoji = entry.String("emoji");
        const auto tint = entry.String("tint");
        const auto accessory = entry.String("accessory");
        ASSERT_TRUE(kindOf.contains(hero)) << name << " is in no hero catalogue";
        const auto kind = kindOf.at(hero);
        EXPECT_EQ(emoji, kKindEmoji.at(kind)) << name << " is not drawn as its kind";
        EXPECT_TRUE(IsTint(tint)) << name << ": " << tint;
        EXPECT_TRUE(IsPicture(accessory)) << name << ": " << accessory;
        EXPECT_NE(accessory, emoji) << name;
        EXPECT_TRUE(distinctLooks.insert({emoji, tint, accessory}).second) << name << " looks like another hero";
        EXPECT_TRUE(tintsOfKind[kind].insert(tint).second) << name << " shares its tint within its kind";
        EXPECT_TRUE(accessoriesOfKind[kind].insert(accessory).second)
            << name << " shares its accessory within its kind";
    }
    for (const auto& [hero, name] : Enum::EnumNames<Enum::PersonType>::table)
        if (hero != Enum::PersonType::None) {
            EXPECT_TRUE(seen.contains(hero)) << "no look for " << name;
        }
}

TEST(StageContent, EveryCountryHasItsOwnFlag) {
    const auto flags = JsonReader::FromFile(kAssets / "CountryFlags.json");
    std::set<Enum::CountryType> seen;
    std::set<std::string> pictures;
    for (const JsonReader& entry : flags.Array("countries")) {
        const auto country = entry.Enum<Enum::CountryType>("country");
        const auto name = std::string(Enum::NameOf(country));
        const auto flag = entry.String("flag");
        EXPECT_TRUE(seen.insert(country).second) << "twice: " << name;
        EXPECT_TRUE(pictures.insert(flag).second) << name << " shares its flag";
        const auto cps = CodePoints(flag);
        if (country == Enum::CountryType::Pirates) {
            EXPECT_EQ(cps, (std::u32string{0x1F3F4, 0x200D, 0x2620, 0xFE0F})) << "the pirate flag";
        } else {
            // A national flag is a pair of regional indicator letters.
            ASSERT_EQ(cps.size(), 2u) << name;
            for (char32_t c : cps) EXPECT_TRUE(c >= 0x1F1E6 && c <= 0x1F1FF) << name;
        }
    }
    for (const auto& [country, name] : Enum::EnumNames<Enum::CountryType>::table)
        EXPECT_TRUE(seen.contains(country)) << "no flag for " << name;
}

}  // namespace
