// Holds assets/Localization.csv to the content rules: every key the code composes is present (the hero shop's
// names and achievement captions included, for every hero and counter of the shipped data), no text is empty in
// either language, every text a player types uses only characters a standard layout types and has the length
// its mode needs, a mode's count key counts exactly the texts the table holds, and the texts shown through a
// formatted lookup keep their placeholders in both languages.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "App/RewardsTexts.h"
#include "App/ServicesTexts.h"
#include "App/SidePanelsTexts.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Text/Utf.h"
#include "Scripts/Controllers/UIControllers/SettingsUIPanelController.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"

namespace {

namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;

// The texts that are typed, by the prefix of their keys, with the length (in UTF-16 units, as the modes count
// it) that fits the mode. A wall word is one word of letters; a race text is one or two whole sentences.
struct TypingMode {
    std::string_view prefix;
    std::size_t minLength;
    std::size_t maxLength;
    bool lettersOnly;
    bool sentence;
};
constexpr TypingMode kTypingModes[] = {
    {"KeyDashMode.", 40, 120, false, true},
    {"ModeObstacle.", 4, 9, true, false},
    {"ModeThrow.", 3, 10, false, false},
    {"TowerTypeMode.", 8, 16, false, false},
};

// The mode whose text `key` is, or nothing (count keys are numbers, not texts).
const TypingMode* TypingModeOf(std::string_view key) {
    if (key.ends_with(".Count")) return nullptr;
    for (const auto& mode : kTypingModes)
        if (key.starts_with(mode.prefix)) return &mode;
    return nullptr;
}

// The items of the type-and-throw levels; each is typed under "ModeThrow." + its name.
constexpr std::string_view kThrowItems[] = {
    "Kiwi", "Banana", "Cherry", "Apple", "Basket", "Sword", "Ball", "Drum", "Bucket", "Cake", "Cashbox",
    "Dryer", "Icecream", "Dinosaur", "Unicorn", "Rocket", "Umbrella", "Ukulele", "Shield", "Plunger", "Bike",
    "Present", "Pumpkin", "Pot", "Castle", "Xylophone", "Desk", "Locker", "Fan", "Skateboard", "HulaHup",
    "PogoStick", "Hoverboard", "Scooter", "Plane", "Bag", "Slingshot", "Pizza", "Lion", "Bear", "Axe", "Duck",
};

// Texts shown through the formatted lookup with the number as {0}: the transition screen's round and players
// left, and a results bar's round.
constexpr std::string_view kFormattedKeys[] = {"Transition.Round", "Transition.PlayersLeft", "Results.Round"};

// Texts of the game flow, the in-round display and the results screen that are shown as they stand (the main
// menu appends the battle number to "LobbyScreen.Battle" itself).
constexpr std::string_view kFlowKeys[] = {"LobbyScreen.Battle", "GameScreen.Urge", "Results.Average",
                                          "Results.LeaderboardRecord", "Results.LocalRecord"};

// The modes whose first round shows a hint under "GameScreen.Hint." + the mode's name.
constexpr Enum::LevelManagerEnum kHintedModes[] = {Enum::LevelManagerEnum::KeyDash,
                                                   Enum::LevelManagerEnum::RunWithObstacles,
                                                   Enum::LevelManagerEnum::TypeAndThrow,
                                                   Enum::LevelManagerEnum::TowerType};

bool IsTypablePunctuation(char16_t c) {
    return std::u16string_view(u" .,!?-':;()").find(c) != std::u16string_view::npos;
}

// Why `text` is not fair to type in `language` in `mode`, or "" when it is.
std::string TypingFault(std::string_view text, std::string_view language, const TypingMode& mode) {
    if (text.empty()) return "empty";
    if (text.front() == ' ' || text.back() == ' ') return "leading or trailing space";
    if (text.find("  ") != std::string_view::npos) return "doubled space";
    const std::u16string units = Engine::Text::ToUtf16(text);
    for (char16_t c : units) {
        const bool latin = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool cyrillic = (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я');  // no ё: not on every keyboard
        const bool letter = (language == "English" && latin) || (language == "Russian" && cyrillic);
        if (letter) continue;
        if (IsTypablePunctuation(c) || (c >= u'0' && c <= u'9')) {
            if (mode.lettersOnly) return "a wall word is letters only";
            continue;
        }
        return "character U+" + std::to_string(static_cast<unsigned>(c)) + " cannot be typed on the " +
               std::string(language) + " layout";
    }
    if (units.size() < mode.minLength || units.size() > mode.maxLength)
        return "length " + std::to_string(units.size()) + " outside " + std::to_string(mode.minLength) + " to " +
               std::to_string(mode.maxLength);
    if (mode.sentence && std::u16string_view(u".!?").find(units.back()) == std::u16string_view::npos)
        return "does not end a sentence";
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

// The placeholders {0}, {1}, ... of a text, sorted.
std::vector<std::string> Placeholders(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const auto inner = text.substr(open + 1, close - open - 1);
        if (!inner.empty() && std::all_of(inner.begin(), inner.end(), [](char c) { return c >= '0' && c <= '9'; }))
            found.emplace_back(text.substr(open, close - open + 1));
    }
    std::sort(found.begin(), found.end());
    return found;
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

// The keys the code composes: `composed` are shown as they stand, `formatted` through the formatted lookup
// with the number as {0}.
struct ComposedKeySet {
    std::vector<std::string> composed;
    std::vector<std::string> formatted;
};

// Every fault of the table, one line each.
std::vector<std::string> TableFaults(const Engine::LocalizationTable& table, const ComposedKeySet& keys) {
    std::vector<std::string> faults;
    for (const auto& key : keys.composed)
        if (!table.HasKey(key)) faults.push_back("missing key " + key);
    for (const auto& key : keys.formatted)
        if (!table.HasKey(key)) faults.push_back("missing key " + key);

    // A formatted text must place its number in both languages; a text shown as it stands must not show a
    // placeholder; and no translation may drop or add one.
    for (const auto& key : keys.formatted)
        for (auto language : {"Russian", "English"})
            if (const auto cell = table.Cell(key, language);
                cell && !cell->empty() && cell->find("{0}") == std::string::npos)
                faults.push_back(key + " (" + language + "): no {0} for the number");
    for (const auto& key : keys.composed)
        for (auto language : {"Russian", "English"})
            if (const auto cell = table.Cell(key, language); cell && !Placeholders(*cell).empty())
                faults.push_back(key + " (" + language + "): a placeholder in a text shown unformatted");
    for (const auto& key : table.Keys()) {
        const auto russian = table.Cell(key, "Russian");
        const auto english = table.Cell(key, "English");
        if (russian && english && !russian->empty() && !english->empty() &&
            Placeholders(*russian) != Placeholders(*english))
            faults.push_back(key + ": the languages' placeholders differ");
    }

    // Keys the modes compose from their count keys; a text the count leaves out is never shown.
    auto requireSeries = [&](std::string_view countKey, const auto& keyOf, int count) {
        std::set<std::string> counted;
        for (int i = 0; i < count; ++i) {
            const std::string key = keyOf(i);
            counted.insert(key);
            if (!table.HasKey(key)) faults.push_back("missing key " + key + " (counted by " + std::string(countKey) + ")");
        }
        const std::string prefix(countKey.substr(0, countKey.size() - std::string_view("Count").size()));
        for (const auto& key : table.Keys())
            if (key != countKey && key.starts_with(prefix) && !counted.contains(key))
                faults.push_back(key + " is not counted by " + std::string(countKey));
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
            if (Engine::Text::ToUtf8(Engine::Text::ToUtf16(*cell)) != *cell) {
                faults.push_back(key + " (" + language + "): not valid UTF-8");
                continue;
            }
            if (std::string_view(language) == "Russian" && AddressesFormally(*cell))
                faults.push_back(key + " (Russian): addresses the player formally (\"вы\"); the game says \"ты\"");
            if (const TypingMode* mode = TypingModeOf(key)) {
                const auto fault = TypingFault(*cell, language, *mode);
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

ComposedKeySet ComposedKeys(const Assets::Scripts::Helpers::DataServices::EconomyContent& content) {
    ComposedKeySet set;
    auto& keys = set.composed;
    keys.assign(App::ServicesTexts::kLabelKeys.begin(), App::ServicesTexts::kLabelKeys.end());
    keys.insert(keys.end(), App::RewardsTexts::kLabelKeys.begin(), App::RewardsTexts::kLabelKeys.end());
    keys.insert(keys.end(), App::SidePanelsTexts::kLabelKeys.begin(), App::SidePanelsTexts::kLabelKeys.end());
    keys.insert(keys.end(), App::SidePanelsTexts::kNotificationKeys.begin(), App::SidePanelsTexts::kNotificationKeys.end());
    keys.emplace_back(Assets::Scripts::Controllers::SettingsUIPanelController::_languageLocalizeKey);
    for (auto& key : ShopKeys(content.Catalogues(), content.Achievements.Counters)) keys.push_back(std::move(key));
    keys.insert(keys.end(), std::begin(kFlowKeys), std::end(kFlowKeys));
    for (auto mode : kHintedModes) keys.push_back("GameScreen.Hint." + std::string(Enum::NameOf(mode)));
    for (auto item : kThrowItems) keys.push_back("ModeThrow." + std::string(item));
    set.formatted.assign(std::begin(kFormattedKeys), std::end(kFormattedKeys));
    set.formatted.insert(set.formatted.end(), App::SidePanelsTexts::kFormattedKeys.begin(), App::SidePanelsTexts::kFormattedKeys.end());
    return set;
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

// The keys a bad table is checked against: one plain key, the shop's keys for a one-hero catalogue and one
// achievement counter, and one formatted key.
ComposedKeySet FixtureKeys() {
    Data::ItemBucket hero;
    hero.SetKey(Enum::PersonType::Cowboy);
    Data::ItemLibrary catalogue;
    catalogue.SetContent({hero});
    Data::CollectibleAchievement counter;
    counter.SetKey(Enum::InteractionEvents::OnRaceWon);
    Data::CollectibleAchievementLibrary counters;
    counters.SetContent({counter});
    ComposedKeySet keys{{"Needed.Key"}, {"Needed.Round"}};
    for (auto& key : ShopKeys({&catalogue}, counters)) keys.composed.push_back(std::move(key));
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
                     "missing key ModeObstacle.0.3"},
        BadTableCase{"RaceTextBeyondCount",
                     "Needed.Key,Да,Yes\nKeyDashMode.Count,1,1\n"
                     "KeyDashMode.0,Кот спит на теплом окне и видит сны про рыбку.,"
                     "The cat sleeps on the sill and dreams.\n"
                     "KeyDashMode.1,Пес спит у двери и видит сны про мячик.,"
                     "The dog sleeps by the door and dreams.\n",
                     "KeyDashMode.1 is not counted by KeyDashMode.Count"},
        BadTableCase{"WallBeyondCount",
                     "Needed.Key,Да,Yes\nModeObstacle.Count,4,4\nModeObstacle.0.0,кошка,horse\n"
                     "ModeObstacle.0.1,собака,rabbit\nModeObstacle.0.2,лисичка,turtle\n"
                     "ModeObstacle.0.3,черепаха,beetle\nModeObstacle.1.0,груша,apple\n",
                     "ModeObstacle.1.0 is not counted by ModeObstacle.Count"},
        BadTableCase{"RaceTextTooShort",
                     "Needed.Key,Да,Yes\nKeyDashMode.0,Кот спит.,The cat sleeps on the warm sill all day.\n",
                     "KeyDashMode.0 (Russian): length 9 outside 40 to 120"},
        BadTableCase{"RaceTextCutMidSentence",
                     "Needed.Key,Да,Yes\nKeyDashMode.0,Кот спит на теплом окне и видит сладкие сны про,"
                     "The cat sleeps on the warm sill and dreams of fish.\n",
                     "KeyDashMode.0 (Russian): does not end a sentence"},
        BadTableCase{"WallWordTooLong", "Needed.Key,Да,Yes\nModeObstacle.0.0,кошка,watermelons\n",
                     "ModeObstacle.0.0 (English): length 11 outside 4 to 9"},
        BadTableCase{"LatinLookAlikeInRussianWall",  // a Latin o among Cyrillic letters
                     "Needed.Key,Да,Yes\nModeObstacle.0.0,\xD0\xBAo\xD1\x88\xD0\xBA\xD0\xB0,horse\n",
                     "ModeObstacle.0.0 (Russian): character U+111 cannot be typed on the Russian layout"},
        BadTableCase{"WallOfTwoWords", "Needed.Key,Да,Yes\nModeObstacle.0.0,кошка,red fox\n",
                     "ModeObstacle.0.0 (English): a wall word is letters only"},
        BadTableCase{"ThrowNameTooLong", "Needed.Key,Да,Yes\nModeThrow.Ball,футбольный мяч,ball\n",
                     "ModeThrow.Ball (Russian): length 14 outside 3 to 10"},
        BadTableCase{"TowerTextTooLong", "Needed.Key,Да,Yes\nTowerTypeMode.0,сладкий пирог,a sweet and tasty pie\n",
                     "TowerTypeMode.0 (English): length 21 outside 8 to 16"},
        BadTableCase{"FormattedTextWithoutNumber", "Needed.Key,Да,Yes\nNeeded.Round,Раунд,Round {0}\n",
                     "Needed.Round (Russian): no {0} for the number"},
        BadTableCase{"PlaceholderInPlainText", "Needed.Key,Битва {0},Battle {0}\n",
                     "Needed.Key (Russian): a placeholder in a text shown unformatted"},
        BadTableCase{"TranslationDropsPlaceholder", "Needed.Key,Да,Yes\nOther,Игроков: {0} из {1},Players: {0}\n",
                     "Other: the languages' placeholders differ"},
        BadTableCase{"BrokenUtf8", "Needed.Key,\xD0\x94\xD0,Yes\n", "Needed.Key (Russian): not valid UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
