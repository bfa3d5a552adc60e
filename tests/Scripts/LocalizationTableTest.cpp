// Holds assets/Localization.csv to the content rules: every key the code composes is present (the hero shop's
// names and achievement captions included, for every hero and counter of the shipped data), no text is empty in
// either language, and every text a player types uses only characters a standard layout types.

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/ServicesTexts.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Text/Utf.h"
#include "Scripts/Controllers/UIControllers/SettingsUIPanelController.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"

namespace {

namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;

// Prefixes of the texts that are typed, and the count keys that say how many texts a mode has.
constexpr std::string_view kTypingPrefixes[] = {"KeyDashMode.", "ModeObstacle.", "ModeThrow.", "TowerTypeMode."};

bool IsTypingKey(std::string_view key) {
    if (key.ends_with(".Count")) return false;
    for (auto prefix : kTypingPrefixes)
        if (key.starts_with(prefix)) return true;
    return false;
}

bool IsTypablePunctuation(char16_t c) {
    return std::u16string_view(u" .,!?-':;()").find(c) != std::u16string_view::npos;
}

// Why `text` is not fair to type in `language`, or "" when it is.
std::string TypingFault(std::string_view text, std::string_view language) {
    if (text.empty()) return "empty";
    if (text.front() == ' ' || text.back() == ' ') return "leading or trailing space";
    if (text.find("  ") != std::string_view::npos) return "doubled space";
    for (char16_t c : Engine::Text::ToUtf16(text)) {
        if (IsTypablePunctuation(c) || (c >= u'0' && c <= u'9')) continue;
        const bool latin = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool cyrillic = (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я');  // no ё: not on every keyboard
        if (language == "English" && latin) continue;
        if (language == "Russian" && cyrillic) continue;
        return "character U+" + std::to_string(static_cast<unsigned>(c)) + " cannot be typed on the " +
               std::string(language) + " layout";
    }
    return {};
}

// The game says "ты" to the player, as casual games do: true when a Russian text uses the formal "вы" (any form).
bool AddressesFormally(std::string_view text) {
    std::u16string word;
    const auto formal = [&word] {
        return word == u"вы" || word == u"вас" || word == u"вам" || word == u"вами" || word.starts_with(u"ваш");
    };
    for (char16_t c : Engine::Text::ToUtf16(text)) {
        if (c >= u'А' && c <= u'Я') c = static_cast<char16_t>(c + (u'а' - u'А'));
        if (c >= u'а' && c <= u'я') {
            word.push_back(c);
            continue;
        }
        if (formal()) return true;
        word.clear();
    }
    return formal();
}

// A count key's number, when both languages hold the same decimal integer.
std::optional<int> CountOf(const Engine::LocalizationTable& table, std::string_view key) {
    std::optional<int> count;
    for (auto language : {"Russian", "English"}) {
        const auto cell = table.Cell(key, language);
        int value = 0;
        if (!cell || cell->empty()) return std::nullopt;
        const auto [end, error] = std::from_chars(cell->data(), cell->data() + cell->size(), value);
        if (error != std::errc() || end != cell->data() + cell->size() || (count && *count != value)) return std::nullopt;
        count = value;
    }
    return count;
}

// Every fault of the table, one line each.
std::vector<std::string> TableFaults(const Engine::LocalizationTable& table, const std::vector<std::string>& composed) {
    std::vector<std::string> faults;
    for (const auto& key : composed)
        if (!table.HasKey(key)) faults.push_back("missing key " + key);

    // Keys the modes compose from their count keys.
    auto requireSeries = [&](std::string_view countKey, const auto& keyOf, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string key = keyOf(i);
            if (!table.HasKey(key)) faults.push_back("missing key " + key + " (counted by " + std::string(countKey) + ")");
        }
    };
    for (std::string_view mode : {"KeyDashMode", "TowerTypeMode", "ModeObstacle"}) {
        const std::string countKey = std::string(mode) + ".Count";
        if (!table.HasKey(countKey)) continue;
        const auto count = CountOf(table, countKey);
        if (!count) {
            faults.push_back(countKey + " is not a decimal integer in both languages");
            continue;
        }
        if (mode == "ModeObstacle") {
            if (*count % 4 != 0) faults.push_back(countKey + " is not four wall texts per level");
            requireSeries(countKey, [](int i) { return "ModeObstacle." + std::to_string(i / 4) + "." + std::to_string(i % 4); },
                          *count);
        } else {
            requireSeries(countKey, [&](int i) { return std::string(mode) + "." + std::to_string(i); }, *count);
        }
    }

    for (const auto& key : table.Keys()) {
        for (auto language : {"Russian", "English"}) {
            const auto cell = table.Cell(key, language);
            if (!cell || cell->empty()) {
                faults.push_back(key + ": empty " + language + " text");
                continue;
            }
            if (std::string_view(language) == "Russian" && AddressesFormally(*cell))
                faults.push_back(key + " (Russian): addresses the player formally (\"вы\"); the game says \"ты\"");
            if (IsTypingKey(key)) {
                const auto fault = TypingFault(*cell, language);
                if (!fault.empty()) faults.push_back(key + " (" + language + "): " + fault);
            }
        }
    }
    return faults;
}

// The hero shop shows a hero's name under "Heroes." + its name, and an achievement's caption under
// "Achievement." + its counter's event name.
std::vector<std::string> ShopKeys(const std::vector<const Data::ItemLibrary*>& catalogues,
                                  const Data::CollectibleAchievementLibrary& counters) {
    std::vector<std::string> keys;
    for (const Data::ItemLibrary* catalogue : catalogues)
        for (const Data::ItemBucket& entry : catalogue->Content())
            keys.push_back("Heroes." + std::string(Enum::NameOf(entry.Key())));
    for (const Data::CollectibleAchievement& counter : counters.Content())
        keys.push_back("Achievement." + std::string(Enum::NameOf(counter.Key())));
    return keys;
}

std::vector<std::string> ComposedKeys(const Assets::Scripts::Helpers::DataServices::EconomyContent& content) {
    std::vector<std::string> keys(App::ServicesTexts::kLabelKeys.begin(), App::ServicesTexts::kLabelKeys.end());
    keys.emplace_back(Assets::Scripts::Controllers::SettingsUIPanelController::_languageLocalizeKey);
    for (auto& key : ShopKeys(content.Catalogues(), content.Achievements.Counters)) keys.push_back(std::move(key));
    return keys;
}

TEST(LocalizationTable, TheGamesTableFollowsTheContentRules) {
    const auto content = Assets::Scripts::Helpers::DataServices::LoadEconomyContent(TB_ASSETS_DIR);
    Engine::LocalizationTable table;
    Engine::LogCapture log;  // a malformed row is an error line; the table must have none
    ASSERT_TRUE(table.Load(std::filesystem::path(TB_ASSETS_DIR) / "Localization.csv"));
    EXPECT_FALSE(log.Contains("", Engine::LogLevel::Error));
    const auto faults = TableFaults(table, ComposedKeys(*content));
    for (const auto& fault : faults) ADD_FAILURE() << fault;
}

struct BadTableCase {
    const char* name;
    const char* rows;     // after the header
    const char* fault;    // a fragment of the expected fault line
};

// The keys a bad table is checked against: one plain key, and the shop's keys for a one-hero catalogue and
// one achievement counter.
std::vector<std::string> FixtureKeys() {
    Data::ItemBucket hero;
    hero.SetKey(Enum::PersonType::Cowboy);
    Data::ItemLibrary catalogue;
    catalogue.SetContent({hero});
    Data::CollectibleAchievement counter;
    counter.SetKey(Enum::InteractionEvents::OnRaceWon);
    Data::CollectibleAchievementLibrary counters;
    counters.SetContent({counter});
    std::vector<std::string> keys{"Needed.Key"};
    for (auto& key : ShopKeys({&catalogue}, counters)) keys.push_back(std::move(key));
    return keys;
}

class TableChecks : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(TableChecks, CatchTheFault) {
    const auto& c = GetParam();
    Engine::LocalizationTable table;
    Engine::LogCapture log;
    ASSERT_TRUE(table.LoadFromString(std::string("Key,Russian,English\n") + c.rows, "bad table"));
    const auto faults = TableFaults(table, FixtureKeys());
    bool found = false;
    for (const auto& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << "no fault mentions '" << c.fault << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableChecks,
    ::testing::Values(
        BadTableCase{"MissingComposedKey", "Other,Да,Yes\n", "missing key Needed.Key"},
        BadTableCase{"HeroWithoutName", "Needed.Key,Да,Yes\nAchievement.OnRaceWon,Выиграй раунды,Win rounds\n",
                     "missing key Heroes.Cowboy"},
        BadTableCase{"AchievementWithoutCaption", "Needed.Key,Да,Yes\nHeroes.Cowboy,Ковбой,Cowboy\n",
                     "missing key Achievement.OnRaceWon"},
        BadTableCase{"EmptyRussian", "Needed.Key,,Yes\n", "empty Russian"},
        BadTableCase{"EmptyEnglish", "Needed.Key,Да,\n", "empty English"},
        BadTableCase{"FormalAddressInRussian", "Needed.Key,\"Когда Вы готовы, жмите\",Yes\n", "addresses the player formally"},
        BadTableCase{"FormalPossessiveInRussian", "Needed.Key,Ваши герои,Yes\n", "addresses the player formally"},
        BadTableCase{"LatinLookAlikeInRussianTypingText", "Needed.Key,Да,Yes\nKeyDashMode.0,Кот и сoбака,A cat\n",
                     "KeyDashMode.0 (Russian)"},
        BadTableCase{"YoInRussianTypingText", "Needed.Key,Да,Yes\nModeThrow.Apple,Ёлка,Tree\n", "ModeThrow.Apple (Russian)"},
        BadTableCase{"TypographicDashInEnglish", "Needed.Key,Да,Yes\nTowerTypeMode.0,Дом,Home \xE2\x80\x94 sweet\n",
                     "TowerTypeMode.0 (English)"},
        BadTableCase{"DoubledSpace", "Needed.Key,Да,Yes\nTowerTypeMode.0,Дом  там,Home\n", "doubled space"},
        BadTableCase{"RichTextBracket", "Needed.Key,Да,Yes\nModeThrow.Ball,Мяч,<b>Ball\n", "ModeThrow.Ball (English)"},
        BadTableCase{"CountedTextMissing", "Needed.Key,Да,Yes\nKeyDashMode.Count,2,2\nKeyDashMode.0,Кот,Cat\n",
                     "missing key KeyDashMode.1"},
        BadTableCase{"CountNotANumber", "Needed.Key,Да,Yes\nTowerTypeMode.Count,два,two\n", "not a decimal integer"},
        BadTableCase{"ObstacleWallMissing",
                     "Needed.Key,Да,Yes\nModeObstacle.Count,4,4\nModeObstacle.0.0,Дом,Home\nModeObstacle.0.1,Кот,Cat\n"
                     "ModeObstacle.0.2,Лес,Wood\n",
                     "missing key ModeObstacle.0.3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
