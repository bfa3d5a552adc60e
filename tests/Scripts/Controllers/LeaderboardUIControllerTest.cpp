// The leaderboard panel: the place a speed takes, the rows, the player's row, the writing rule, opening
// offline, and a board written by a hostile client.

#include <gtest/gtest.h>

#include <future>
#include <memory>

#include <cmath>

#include "Engine/Log.h"
#include "Scripts/LeaderboardFixture.h"

namespace {

using namespace LeaderboardTest;
using Engine::InternetReachability;

// A place is one-based and is that of the first record strictly slower than the speed; 0 means no
// place. With 6, 5 and 4 on the board, 5.5 goes over the 5 and gets 2, while 4.0 finds nothing
// slower than itself and gets 0.
TEST(LeaderboardPlace, OnABoardOfSixFiveAndFour) {
    Leaderboard lb;
    lb.StartSignedIn();
    EXPECT_EQ(lb.panel->GetUserPlace(5.5), 0) << "empty board";
    // The records are handed over slowest first, so the places below also depend on the panel
    // sorting them by speed.
    lb.Load(Board({{"a", 4.0}, {"b", 5.0}, {"c", 6.0}}));
    const struct {
        double speed;
        int place;
    } cases[] = {{5.5, 2}, {6.5, 1}, {3.0, 0}, {5.0, 3}, {6.0, 2}, {4.0, 0}, {4.0001, 3}};  // a tie places below the equal record
    for (const auto& c : cases) EXPECT_EQ(lb.panel->GetUserPlace(c.speed), c.place) << c.speed;
    // The board stays loaded here. 6.5 had place 1 a moment ago, so the 0 comes from the lost
    // connection and not from missing records.
    lb.application.reachability = InternetReachability::NotReachable;
    EXPECT_EQ(lb.panel->GetUserPlace(6.5), 0) << "offline";
}

TEST(LeaderboardRows, AlternateColoursAndHideTheRowsTheReadLeavesEmpty) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.Load(Board({{"a", 4.5}, {"b", 6.0}, {"c", 5.25}}));
    // Colours follow the row's index after sorting: b (6.0), c (5.25), a (4.5) fill rows 0 to 2.
    // Row 3 still has the colour it had before the read, because rows without a record are not
    // painted.
    EXPECT_EQ(lb.Row(0)._backImage->color, kEven);
    EXPECT_EQ(lb.Row(1)._backImage->color, kUneven);
    EXPECT_EQ(lb.Row(2)._backImage->color, kEven);
    EXPECT_EQ(lb.Row(3)._backImage->color, kUntouched);
    EXPECT_EQ(lb.RowName(0), "Nb");
    EXPECT_EQ(lb.RowSpeed(0), "6s");
    EXPECT_EQ(lb.RowSpeed(1), "5.25s");
    EXPECT_EQ(lb.RowSpeed(2), "4.5s");
    EXPECT_EQ(lb.RowName(3), "");
    EXPECT_DOUBLE_EQ(lb.panel->MinTypeSpeed(), 4.5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(lb.Row(i).gameObject().activeSelf(), i < 3) << i;
    // The content's height follows the number of records, three here, and not the hundred rows
    // that exist.
    EXPECT_FLOAT_EQ(lb.panel->_content->Size().y, 3 * kRowHeight) << "nothing to scroll to below the last record";
    // A shorter board after a longer one: a row filled by the last read has to be hidden again, or
    // c's old record would stay visible in row 1.
    lb.Load(Board({{"a", 4.5}}));
    EXPECT_TRUE(lb.Row(0).gameObject().activeSelf());
    EXPECT_FALSE(lb.Row(1).gameObject().activeSelf());
}

// The results ask the panel for the place of a new best; the panel draws the player at that same place, also
// when the best equals a record on the board.
TEST(LeaderboardRows, ATieIsPlacedBelowTheEqualRecordByThePanelAndForTheResults) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.record().Name = "Anna";
    // Against 6.0, 5.5, 5.0 and 4.0, the best of 5.5 ties with b, and the first slower record is c
    // at index 2, so the place is 3. In the same way 5.0 gives 4 and 6.0 gives 2.
    for (double speed : {5.5, 5.0, 6.0}) {
        // The best has to be set before the read, since the player's row is worked out while the
        // board is being shown.
        lb.record().AveragePrintSpeed = speed;
        lb.Load(Board({{"a", 6.0}, {"b", 5.5}, {"c", 5.0}, {"d", 4.0}}));
        const int place = lb.panel->GetUserPlace(speed);
        EXPECT_GT(place, 0) << speed;
        // UserPlaceIndex counts rows from zero and GetUserPlace counts places from one, hence the
        // added 1.
        EXPECT_EQ(lb.panel->UserPlaceIndex() + 1, place) << speed;
        EXPECT_EQ(lb.RowName(place - 1), "Anna") << speed;
    }
}

TEST(LeaderboardRows, ThePlayersBestShowsOnlyWhileThePlayerHasARow) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.record().AveragePrintSpeed = 5.2;
    lb.Load(Board({{"a", 6.0}, {"c", 5.0}}));
    EXPECT_TRUE(lb.panel->_userTypeSpeedLine->activeSelf());
    lb.record().AveragePrintSpeed = 3.0;  // slower than every record: not listed
    lb.Load(Board({{"a", 6.0}, {"c", 5.0}}));
    EXPECT_FALSE(lb.panel->_userTypeSpeedLine->activeSelf());
    // The same 3.0 now gets a row although it is the slowest speed: a record under the player's
    // own uid is found by that key, and the rule for placing by speed does not apply to it.
    lb.Load(Board({{"player-uid", 3.0}, {"a", 6.0}}));  // its own record
    EXPECT_TRUE(lb.panel->_userTypeSpeedLine->activeSelf());
}

// The sort by speed has to be stable: fast moves to the front, and x, y and z, all at 5.0, stay in
// the order of the board. A sort without that guarantee could swap tied players from one read to
// the next.
TEST(LeaderboardRows, EqualSpeedsKeepTheOrderTheyCameIn) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.Load(Board({{"x", 5.0}, {"fast", 6.0}, {"y", 5.0}, {"z", 5.0}}));
    std::vector<std::string> order;
    for (const auto& [uid, record] : lb.panel->LeaderBoardRecords()) order.push_back(uid);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "x", "y", "z"}));
}

TEST(LeaderboardRows, ThePlayersOwnRecordAtPlaceFortyIsMarkedShownAndScrolledTo) {
    Leaderboard lb;
    lb.StartSignedIn();
    // This differs on purpose from the 5.05 stored on the board (7.0 - 0.05 * 39). Placed by 4.9
    // the player would land a few rows further down, so row 39 and the text 5.05s show that the
    // stored record is the one used.
    lb.record().AveragePrintSpeed = 4.9;
    // An ordered object keeps the keys as inserted. The plain json type would sort them by name
    // and put u10 before u2.
    nlohmann::ordered_json board = nlohmann::ordered_json::object();
    for (int i = 0; i < 100; ++i) {
        const std::string uid = i == 39 ? "player-uid" : "u" + std::to_string(i);
        board[uid] = {{"Name", "P" + std::to_string(i)}, {"TypeSpeed", 7.0 - 0.05 * i}};
    }
    lb.Load(board.dump());
    EXPECT_TRUE(lb.panel->IsUserInTop());
    EXPECT_EQ(lb.panel->UserPlaceIndex(), 39);
    EXPECT_EQ(lb.Row(39)._backImage->sprite, kUserSprite);
    EXPECT_EQ(lb.Row(39)._backImage->color, Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(lb.Row(38)._backImage->sprite, Engine::Sprite{});
    EXPECT_EQ(lb.panel->_userTypeSpeedText->text(), "5.05s");
    EXPECT_FLOAT_EQ(lb.panel->_content->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(lb.panel->_content->anchoredPosition.y, 39 * kRowHeight);
    // A row marked at the last read is reset by the next one.
    lb.Load(Board({{"a", 6.0}}));
    // With no record of its own on this board and a best of 4.9 below the single 6.0, the player
    // gets no row, so row 0 has to carry the plain sprite.
    EXPECT_EQ(lb.Row(0)._backImage->sprite, Engine::Sprite{});
}

// The first record slower than 5.2 is c at index 2, so the player is drawn there. IsUserInTop
// stays false because it tells whether the board holds the player's own record, not whether a row
// is drawn.
TEST(LeaderboardRows, APlayerWithoutARecordIsDrawnOverTheFirstSlowerRecord) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.record().Name = "Anna";
    lb.record().AveragePrintSpeed = 5.2;
    lb.Load(Board({{"a", 6.0}, {"b", 5.5}, {"c", 5.0}, {"d", 4.0}}));
    EXPECT_FALSE(lb.panel->IsUserInTop());
    EXPECT_EQ(lb.panel->UserPlaceIndex(), 2);
    EXPECT_EQ(lb.RowName(2), "Anna");
    EXPECT_EQ(lb.RowSpeed(2), "5.2s");
    EXPECT_EQ(lb.Row(2)._backImage->sprite, kUserSprite);
    // The player's row covers c's and does not push the list down: d is still in row 3.
    EXPECT_EQ(lb.RowName(3), "Nd");
    EXPECT_EQ(lb.panel->_userTypeSpeedText->text(), "5.2s");
    EXPECT_FLOAT_EQ(lb.panel->_content->anchoredPosition.y, 2 * kRowHeight);
}

// In a view of four rows, the player's row comes to the top only as far as the list scrolls.
TEST(LeaderboardRows, AShortBoardIsScrolledNoFurtherThanItsLastRow) {
    Leaderboard lb;
    auto& view = lb.scene().CreateObject("View", &lb.panel->transform()).AddComponent<Engine::RectTransform>();
    view.sizeDelta = {800, 4 * kRowHeight};
    // The content is put under a parent of known height, as the furthest scroll is the content's
    // height less the view's: 6 - 4 = 2 rows.
    lb.panel->_content->transform().SetParent(&view.transform());
    lb.StartSignedIn();
    const struct {
        double speed;
        float scrolled;  // rows
    } cases[] = {{5.2, 2}, {4.5, 2}, {6.5, 0}};  // a board of six rows: two of them can scroll out
    // 5.2 is drawn at index 2 and scrolls two rows. 4.5 is drawn at index 4 but is held at two,
    // where the last row meets the bottom of the view. 6.5 is at index 0 and needs no scrolling.
    for (const auto& c : cases) {
        lb.record().AveragePrintSpeed = c.speed;
        lb.Load(Board({{"a", 6.0}, {"b", 5.5}, {"c", 5.0}, {"d", 4.75}, {"e", 4.0}, {"f", 3.0}}));
        EXPECT_FLOAT_EQ(lb.panel->_content->anchoredPosition.y, c.scrolled * kRowHeight) << c.speed;
    }
}

TEST(LeaderboardRows, NoRowForSevenOrMoreOrForTheSlowestAndThePlaceIsWorkedOutAtEveryRead) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.record().AveragePrintSpeed = 5.2;
    lb.Load(Board({{"a", 6.0}, {"c", 5.0}}));
    // This first read draws the player over c in row 1. The reads below must give -1 and show c's
    // name again, which fails if the place or the row is kept from an earlier read.
    EXPECT_EQ(lb.panel->UserPlaceIndex(), 1);
    // 7.0 itself is already refused, so the limit is exclusive; 3.0 is refused because no record
    // is slower.
    for (double speed : {7.0, 7.5, 3.0}) {
        lb.record().AveragePrintSpeed = speed;
        lb.Load(Board({{"a", 6.0}, {"c", 5.0}}));
        EXPECT_EQ(lb.panel->UserPlaceIndex(), -1) << speed;
        EXPECT_EQ(lb.RowName(1), "Nc") << speed;
    }
}

TEST(LeaderboardRows, AnEmptyBoardShowsOnlyThePlayersSpeed) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.record().AveragePrintSpeed = 3.25;
    lb.Load("{}");
    EXPECT_EQ(lb.panel->_userTypeSpeedText->text(), "3.25s");
    EXPECT_FALSE(lb.panel->_userTypeSpeedLine->activeSelf()) << "not listed";
    EXPECT_EQ(lb.Row(0)._backImage->color, kUntouched);
    // The JSON literal null is accepted as a board without records, like the empty object above.
    lb.Load("null");
    EXPECT_TRUE(lb.panel->LeaderBoardRecords().empty());
}

TEST(LeaderboardWriteRule, ANewBestIsWrittenOnlyWhenItPlacesOnTheBoard) {
    Leaderboard lb;
    lb.StartSignedIn();
    // The count runs over the whole test, so an expected 1 that repeats means that the latest
    // speed caused no further write.
    const auto writes = [&] { return lb.cloud.Count("SetRawJsonValue"); };
    lb.data->SetAverageTypeSpeed(5.5);
    EXPECT_EQ(writes(), 0) << "never to an empty board";
    // The player's own speed is shown even when nothing is written to the board.
    EXPECT_EQ(lb.panel->_userTypeSpeedText->text(), "5.5s");

    lb.Load(Board({{"a", 6.0}, {"b", 5.0}, {"c", 4.0}}));
    lb.data->SetAverageTypeSpeed(3.0);
    EXPECT_EQ(writes(), 0);
    lb.data->SetAverageTypeSpeed(5.5);
    EXPECT_EQ(writes(), 1);
    lb.data->SetAverageTypeSpeed(7.2);
    EXPECT_EQ(writes(), 1) << "places first but is above seven";
    lb.application.reachability = InternetReachability::NotReachable;
    // 6.5 would take first place and is below seven, so being offline is the one thing left to
    // stop this write.
    lb.data->SetAverageTypeSpeed(6.5);
    EXPECT_EQ(writes(), 1) << "offline";
}

TEST(LeaderboardOpen, OfflineTheAskingPanelComesBack) {
    // Declared before the fixture object, so it is destroyed after it and still captures what is
    // logged during teardown.
    Engine::LogCapture log;
    Leaderboard lb;
    lb.StartSignedIn();
    lb.controller->OpenPanel(Enum::PanelTypeEnum::Results);
    ASSERT_TRUE(lb.results->IsOpen());
    lb.application.reachability = InternetReachability::NotReachable;
    // The results close before the leaderboard is asked for, so finding them open afterwards means
    // they were opened again and not simply left open.
    lb.results->ClosePanel();
    lb.controller->OpenPanel(Enum::PanelTypeEnum::Leaderboard);
    EXPECT_FALSE(lb.panel->IsOpen());
    EXPECT_TRUE(lb.results->IsOpen());
    EXPECT_EQ(lb.controller->CurrentMainPanel(), lb.results);
    EXPECT_TRUE(log.Contains("NO INTERNET"));
}

TEST(LeaderboardOpen, ABoardThatRefusesThePlayerIsTreatedAsOutOfReach) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.Load(Board({{"a", 6.0}, {"b", 5.0}}));
    EXPECT_EQ(lb.panel->GetUserPlace(5.5), 2);
    // The application's own reachability is not touched: the device is online and it is the cloud
    // that does not answer. The place drops from 2 to 0 although the records are still loaded.
    lb.cloud.reachable = false;  // it refused a fresh identity too
    EXPECT_EQ(lb.panel->GetUserPlace(5.5), 0);
    lb.controller->OpenPanel(Enum::PanelTypeEnum::Leaderboard);
    EXPECT_FALSE(lb.panel->IsOpen());
}

TEST(LeaderboardOpen, OnlineItOpensWithThePlayersCurrentSpeedInItsRow) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.record().AveragePrintSpeed = 5.2;
    lb.Load(Board({{"a", 6.0}, {"c", 5.0}}));
    // The best changes after the read and no new board is loaded, so opening has to refresh the
    // player's row. 5.75 still lies between 6.0 and 5.0, which keeps the player in row 1.
    lb.record().AveragePrintSpeed = 5.75;
    lb.controller->OpenPanel(Enum::PanelTypeEnum::Leaderboard);
    EXPECT_TRUE(lb.panel->IsOpen());
    EXPECT_EQ(lb.RowSpeed(1), "5.75s");
}

TEST(LeaderboardOpen, ClosingGoesBackToTheMainMenu) {
    Leaderboard lb;
    lb.StartSignedIn();
    std::vector<Enum::PanelTypeEnum> panels;
    std::vector<std::pair<Enum::LevelManagerEnum, bool>> states;
    // Both handlers are connected before the panel opens. The exact lists at the end therefore
    // also show that opening raises neither action, and that closing raises each of them once.
    auto a = lb.panel->OpenPanelAction.Connect([&](Enum::PanelTypeEnum p) { panels.push_back(p); });
    auto b = lb.panel->OpenExtraStateAction.Connect([&](Enum::LevelManagerEnum s, bool o) { states.emplace_back(s, o); });
    lb.controller->OpenPanel(Enum::PanelTypeEnum::Leaderboard);
    lb.panel->ClosePanelOnClick();
    EXPECT_FALSE(lb.panel->IsOpen());
    EXPECT_EQ(panels, std::vector<Enum::PanelTypeEnum>{Enum::PanelTypeEnum::Main});
    EXPECT_EQ(states, (std::vector<std::pair<Enum::LevelManagerEnum, bool>>{{Enum::LevelManagerEnum::MainMenu, true}}));
}

TEST(LeaderboardHostileBoard, TenThousandBadRecordsLeaveTheValidOnesShownAsTheTextTheyAre) {
    Engine::LogCapture log;
    Leaderboard lb;
    lb.StartSignedIn();
    std::string board = "{";
    // The uid is quoted and escaped by the JSON library, but the value goes in as raw text, so
    // that wrongly typed records can be written as they are.
    const auto add = [&](const std::string& uid, const std::string& value) {
        if (board.size() > 1) board += ',';
        board += nlohmann::json(uid).dump() + ":" + value;
    };
    for (int i = 0; i < 10000; ++i) {
        const std::string n = std::to_string(i);
        // Ten kinds of a thousand records each. Kind 7, with a null name, is accepted; the other
        // nine are refused, which makes the 9000 in the warning below. A missing name (kind 8) is
        // refused although a null one is not.
        switch (i % 10) {
            case 0: add("t" + n, R"({"Name": 5, "TypeSpeed": 3})"); break;
            case 1: add("t" + n, R"({"Name": "x", "TypeSpeed": "3"})"); break;
            case 2: add("t" + n, R"({"Name": "x", "TypeSpeed": 1e308})"); break;
            case 3: add("t" + n, R"({"Name": "x", "TypeSpeed": -1})"); break;
            case 4: add("t" + n, R"({"Name": "x", "TypeSpeed": "NaN"})"); break;
            case 5: add("t" + n, R"({"Name": "x", "TypeSpeed": "Infinity"})"); break;
            case 6: add("t" + n, R"([1, 2, 3])"); break;
            case 7: add("t" + n, R"({"Name": null, "TypeSpeed": 2})"); break;
            case 8: add("t" + n, R"({"TypeSpeed": 2})"); break;
            case 9: add("t" + n, "\"just text\""); break;
        }
    }
    add("good1", R"({"Name": "<color=red>Boss</color>", "TypeSpeed": 6.5})");
    // An unknown field such as Extra does not make a record invalid.
    add("good2", R"({"Name": "Quiet", "TypeSpeed": 2.25, "Extra": [1]})");
    board += "}";
    lb.Load(board);
    // The records with a null name are records with a name not set: they keep their places after the two.
    ASSERT_EQ(lb.panel->LeaderBoardRecords().size(), 100u);
    // The name is the text it is, on a label that reads no markup and cuts it to its column.
    EXPECT_EQ(lb.RowName(0), "<color=red>Boss</color>");
    EXPECT_FALSE(lb.Row(0)._nameText->richText);
    EXPECT_TRUE(lb.Row(0)._nameText->ellipsis);
    EXPECT_FALSE(lb.Row(0)._nameText->wrap);
    EXPECT_EQ(lb.RowSpeed(0), "6.5s");
    EXPECT_EQ(lb.RowName(1), "Quiet");
    EXPECT_EQ(lb.RowName(2), "");
    EXPECT_EQ(lb.RowSpeed(2), "2s");
    // 1002 records are valid, and the thousand with a null name tie at 2. The stable order puts t7
    // first among them, right after 6.5 and 2.25.
    EXPECT_EQ(lb.panel->LeaderBoardRecords()[2].first, "t7");
    EXPECT_TRUE(log.Contains("skipped 9000", Engine::LogLevel::Warning));

    // More than a hundred good records: the hundred fastest are kept.
    nlohmann::ordered_json many = nlohmann::ordered_json::object();
    for (int i = 0; i < 150; ++i) many["m" + std::to_string(i)] = {{"Name", "M"}, {"TypeSpeed", 0.01 * i}};
    lb.Load(many.dump());
    ASSERT_EQ(lb.panel->LeaderBoardRecords().size(), 100u);
    // The speeds rise with the index, up to 0.01 * 149 = 1.49, so the fastest come last in the
    // text. Cutting to a hundred before sorting would leave 0.99 in front.
    EXPECT_DOUBLE_EQ(lb.panel->LeaderBoardRecords().front().second.TypeSpeed, 1.49);

    // Not an object at all: an empty board and a clear error.
    lb.Load("[1, 2]");
    EXPECT_TRUE(lb.panel->LeaderBoardRecords().empty());
    lb.Load("{broken");
    EXPECT_TRUE(log.Contains("not a JSON object", Engine::LogLevel::Error));
}

}  // namespace

namespace {

// The order of steps carries this test: show a small board, block the panel's reader, let the big
// answer arrive while frames run, then release the reader and look at the rows.
TEST(LeaderboardHostileBoard, AHugeAnswerIsParsedOffTheMainThreadWhileTheSceneSteps) {
    Leaderboard lb;
    lb.StartSignedIn();
    lb.Load(Board({{"old", 3.0}}));
    ASSERT_EQ(lb.RowName(0), "Nold");

    // 120,000 records, 8 MB: just under what the client accepts from a board.
    std::string board = "{";
    for (int i = 0; i < 120000; ++i) {
        if (i) board += ',';
        // Speeds repeat every 7000 records and peak at 6.999, still below seven. Player_6999 is
        // the first to reach the peak, so among the equal records it is the one expected in row 0.
        board += "\"user" + std::to_string(i) + "\":{\"Name\":\"Player_" + std::to_string(i) + "_with_a_long_name\",\"TypeSpeed\":" +
                 std::to_string(static_cast<double>(i % 7000) / 1000) + "}";
    }
    board += "}";
    ASSERT_GT(board.size(), 7'000'000u);

    // The reader is held busy, so the parse cannot have run while the frames below step.
    std::promise<void> release;
    // The job takes its own copy of the shared future, and setting the promise once lets it go on.
    std::shared_future<void> released = release.get_future().share();
    lb.panel->BoardReader().Run([released]() -> Engine::WorkerThread::Continuation {
        released.wait();
        return {};
    });
    lb.cloud.boardJson = board;
    // The read is started directly and only stepped, since the parse it queues cannot finish until
    // the blocking job returns.
    lb.manager->GetLeaderBoardData();
    for (int i = 0; i < 30; ++i) lb.driver.Step(1);
    EXPECT_EQ(lb.RowName(0), "Nold") << "the rows change only once the read is parsed";
    EXPECT_EQ(lb.panel->LeaderBoardRecords().size(), 1u);

    release.set_value();
    lb.Settle(2);
    ASSERT_EQ(lb.panel->LeaderBoardRecords().size(), 100u);
    EXPECT_EQ(lb.RowSpeed(0), "6.999s");
    EXPECT_EQ(lb.RowName(0), "Player_6999_with_a_long_name");
}

// The fixture is held by a pointer so that the test can destroy it in the middle of a read. There
// is no expectation to check: the test passes if the teardown neither crashes nor hangs.
TEST(LeaderboardHostileBoard, AReadStillBeingParsedWhenThePanelGoesIsDropped) {
    auto lb = std::make_unique<Leaderboard>();
    lb->StartSignedIn();
    lb->cloud.boardJson = Board({{"a", 3.0}});
    lb->manager->GetLeaderBoardData();
    lb->driver.Step(1);  // delivered to the panel, handed to its reader
    lb.reset();          // no continuation runs on the destroyed panel (ASan would say)
}

}  // namespace
