/*
 * Drives the localization table through small CSV texts held in memory, then the signal and CSV
 * reader it builds on. The Load helper parses a text under the name "fixture.csv" and hands back
 * an owned table; a test then picks a language, looks keys up and compares the text. Where the log
 * matters, a LogCapture is created before the table, so messages written during loading are caught
 * too. Two tests go through files: one checks that a failed load leaves the old table in place,
 * the other that the first lookup loads the table by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Localization/CsvReader.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"

namespace {

using Engine::LocalizationTable;
using Engine::LogCapture;
using Engine::LogLevel;

// Each row exists for one rule: doubled quotes and commas inside quotes, a line break inside a
// cell, an empty cell in one language, and a row that is too short. "Menu.Short," has two cells,
// so its Russian is empty and its English is absent, unlike "Menu.EmptyEnglish", whose third cell
// is there but empty.
constexpr std::string_view kTable =
    "Key,Russian,English\n"
    "Menu.Play,Играть,Play\n"
    "Menu.Quote,\"Сказал \"\"да\"\", ушёл\",\"Said \"\"yes\"\", left\"\n"
    "Menu.Lines,\"Первая\nвторая\",\"First\nsecond\"\n"
    "Menu.NoRussian,,Only English\n"
    "Menu.EmptyEnglish,Только русский,\n"
    "Menu.Short,\n"
    "Menu.Greet,\"Привет, {0}! Раунд {1}\",\"Hello, {0}! Round {1}\"\n";

// The table is neither copyable nor movable, so fixtures hand out an owned one.
std::unique_ptr<LocalizationTable> Load(std::string_view text = kTable) {
    auto t = std::make_unique<LocalizationTable>();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and will not
    // compile in a function that returns one.
    EXPECT_TRUE(t->LoadFromString(text, "fixture.csv"));
    return t;
}

TEST(LocalizationTable, LookupRulesPerLanguage) {
    LogCapture log;
    auto owned = Load();
    auto& table = *owned;
    EXPECT_EQ(table.CurrentLanguage(), "English");  // until a language is set

    // One lookup: the language to switch to, the key, the text it must give, and whether a warning
    // naming that key must be logged.
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
        bool warns;
    };
    const Case cases[] = {
        {"English", "Menu.Play", "Play", false},
        {"Russian", "Menu.Play", "Играть", false},
        {"English", "Menu.Quote", "Said \"yes\", left", false},
        {"Russian", "Menu.Quote", "Сказал \"да\", ушёл", false},
        {"English", "Menu.Lines", "First\nsecond", false},
        {"Russian", "Menu.NoRussian", "Only English", true},    // empty Russian: English with a warning
        {"English", "Menu.EmptyEnglish", "", false},            // English is returned as it is, even empty
        {"Russian", "Menu.Short", "Menu.Short", true},          // no English cell at all: the key itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        // Keys repeat across the rows, so a message left from an earlier row could pass for this
        // one's. Clearing makes the warning check count just the current lookup.
        log.Clear();
        ASSERT_TRUE(table.SetLanguage(c.language));
        auto text = table.Get(c.key);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
        EXPECT_EQ(log.Contains(c.key, LogLevel::Warning), c.warns);
    }
}

TEST(LocalizationTable, MissingKeyIsAnErrorNamingTheKeyAndCaseMatters) {
    LogCapture log;
    auto owned = Load();
    auto& table = *owned;
    // A missing key gives an empty optional, unlike "Menu.Short", which exists and falls back to
    // its own name. Callers can tell the two apart.
    EXPECT_FALSE(table.Get("Menu.Missing").has_value());
    EXPECT_TRUE(log.Contains("Menu.Missing", LogLevel::Error));
    EXPECT_FALSE(table.Get("menu.play").has_value());
    EXPECT_FALSE(table.Get("Menu.Missing", {"x"}).has_value());
}

TEST(LocalizationTable, FormattedLookupFillsPlaceholdersInOrder) {
    auto owned = Load();
    auto& table = *owned;
    // {0} takes the first argument and {1} the second, so "Ann", "3" gives "Hello, Ann! Round 3".
    // The pattern comes from the current language, the arguments from the caller.
    EXPECT_EQ(table.Get("Menu.Greet", {"Ann", "3"}).value(), "Hello, Ann! Round 3");
    table.SetLanguage("Russian");
    EXPECT_EQ(table.Get("Menu.Greet", {"Аня", "2"}).value(), "Привет, Аня! Раунд 2");
}

TEST(LocalizationTable, ColumnsMayComeInAnyOrderWithCrlfAndByteOrderMark) {
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows: joined up, \xBF would swallow the E of "English". The mark must also not
    // become part of the first column's name, or the English column would not be found.
    auto owned = Load("\xEF\xBB\xBF" "English,Key,Russian\r\nPlay,Menu.Play,Играть\r\n");
    auto& table = *owned;
    EXPECT_EQ(table.Get("Menu.Play").value(), "Play");
    table.SetLanguage("Russian");
    EXPECT_EQ(table.Get("Menu.Play").value(), "Играть");
}

TEST(LocalizationTable, MalformedRowsAreReportedWithFileAndLineAndSkipped) {
    LogCapture log;
    auto owned = Load(
        "Key,Russian,English\n"
        "A,а,a\n"
        "B,б\"x,b\n"              // line 3: quote inside an unquoted field
        "C,\"в\"x,c\n"            // line 4: text after a closing quote
        "D,г,d,extra\n"           // line 5: more cells than the header
        ",е,e\n"                  // line 6: empty key
        "A,а2,a2\n"               // line 7: duplicate key, first kept
        "\n"
        "E,\"open quote,e\n"      // line 9: never closed
        "F,ф,f\n");
    auto& table = *owned;
    // The file name given to Load and the line number are joined by a colon, so each entry must
    // turn up in an error message in just this form.
    for (const char* where : {"fixture.csv:3", "fixture.csv:4", "fixture.csv:5", "fixture.csv:6",
                              "fixture.csv:7", "fixture.csv:9"})
        EXPECT_TRUE(log.Contains(where, LogLevel::Error)) << where;
    // F survives although the row above it opens a quote that is never closed: the reader gives up
    // on that row alone instead of swallowing the rest of the text. "A" keeps its first text, "a",
    // not the later "a2".
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"A", "F"}));
    EXPECT_EQ(table.Get("A").value(), "a");
}

TEST(LocalizationTable, UnusableFileKeepsTheLoadedTable) {
    LogCapture log;
    auto owned = Load();
    auto& table = *owned;
    // The header has no Russian column, so the text is refused as a whole. The row under it is not
    // merged into the table loaded earlier.
    EXPECT_FALSE(table.LoadFromString("Key,English\nX,x\n", "bad-header.csv"));
    EXPECT_TRUE(log.Contains("bad-header.csv", LogLevel::Error));
    EXPECT_FALSE(table.Load("/nonexistent/dir/Localization.csv"));
    EXPECT_TRUE(log.Contains("/nonexistent/dir/Localization.csv", LogLevel::Error));
    EXPECT_EQ(table.Get("Menu.Play").value(), "Play");
}

TEST(LocalizationTable, FirstLookupLoadsTheDefaultTableFromTheFolder) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "loc_autoload";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the table reads the file.
    std::ofstream(dir / "Localization.csv") << "Key,Russian,English\nK,к,k\n";
    LocalizationTable table(dir);
    EXPECT_FALSE(table.IsLoaded());
    // The first Get does the loading; IsLoaded is checked on both sides of it because constructing
    // the table reads nothing.
    EXPECT_EQ(table.Get("K").value(), "k");
    EXPECT_TRUE(table.IsLoaded());

    // A second table on the same folder loads by name, given without the ".csv" ending.
    LocalizationTable viaName(dir);
    EXPECT_TRUE(viaName.LoadTable("Localization"));
    EXPECT_EQ(viaName.Keys().size(), 1u);
}

TEST(LocalizationTable, SetLanguageAnnouncesAndRefusesUnknownNames) {
    LogCapture log;
    auto owned = Load();
    auto& table = *owned;
    int calls = 0;
    std::string seen;
    // The handler reads the language back from the table, so "seen" proves that the new language
    // is already in force when the signal is raised.
    auto sub = table.LanguageChanged().Connect([&] {
        ++calls;
        seen = table.CurrentLanguage();
    });
    EXPECT_TRUE(table.SetLanguage("Russian"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "Russian");
    EXPECT_FALSE(table.SetLanguage("Klingon"));
    // "Key" is a column of the header but not a language, so it is refused like an unknown name.
    // Neither refusal raises the signal or changes the current language.
    EXPECT_FALSE(table.SetLanguage("Key"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(table.CurrentLanguage(), "Russian");
    EXPECT_TRUE(log.Contains("Klingon", LogLevel::Error));

    // After Reset the switch to English still happens, but the handler no longer hears of it, so
    // the count stays at 1.
    sub.Reset();
    table.SetLanguage("English");
    EXPECT_EQ(calls, 1);
}

TEST(LocalizationTable, SubscriptionEndsWithItsOwner) {
    auto owned = Load();
    auto& table = *owned;
    int calls = 0;
    {
        // The subscription lives in this inner block; leaving it disconnects the handler, which
        // holds a reference to "calls". The later switch must therefore not be counted.
        auto sub = table.LanguageChanged().Connect([&] { ++calls; });
        table.SetLanguage("Russian");
    }
    table.SetLanguage("English");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(table.LanguageChanged().HandlerCount(), 0u);
}

TEST(Signal, HandlerDisconnectedDuringRaiseIsSkippedAndSignalMayDieFirst) {
    // Declared before the first handler, which captures it by reference and resets it in the
    // middle of the raise.
    Engine::Subscription second;
    std::vector<int> order;
    auto signal = std::make_unique<Engine::Signal<int>>();
    auto first = signal->Connect([&](int v) {
        order.push_back(v);
        second.Reset();  // its subscriber went away during the raise
    });
    // Connected second, so it would run after the first handler and add 10. The order {1} shows it
    // was skipped within the same raise.
    second = signal->Connect([&](int v) { order.push_back(v * 10); });
    signal->Raise(1);
    EXPECT_EQ(order, std::vector<int>{1});
    // The signal goes before its subscription, which must notice this and report itself as not
    // connected.
    signal.reset();
    EXPECT_FALSE(first.Connected());
    first.Reset();  // safe after the signal is gone
}

TEST(CsvReader, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    Engine::CsvReader reader("a,\"b,c\",\"d\"\"e\"\n\"x\r\ny\",z");
    Engine::CsvRecord r;
    ASSERT_TRUE(reader.Next(r));
    EXPECT_EQ(r.fields, (std::vector<std::string>{"a", "b,c", "d\"e"}));
    ASSERT_TRUE(reader.Next(r));
    EXPECT_EQ(r.fields, (std::vector<std::string>{"x\r\ny", "z"}));
    // The record carries the line it starts on, not the one it ends on, so messages point to its
    // beginning.
    EXPECT_EQ(r.line, 2);
    EXPECT_FALSE(reader.Next(r));
}

}  // namespace
