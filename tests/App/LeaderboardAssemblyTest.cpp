// The leaderboard in the assembled game: the embedded board seeded from the shipped records, the panel's
// rows, the name field and the country toggles with the shipped flags.

#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "Engine/Cloud/EmbeddedCloudService.h"
#include "Engine/Cloud/FakeCloudService.h"
#include "Engine/UI/Label.h"
#include "Engine/Storage/PreferenceStore.h"
#include "App/GameApp.h"
#include "App/LeaderboardAssembly.h"
#include "Engine/Cloud/BoardStore.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "GameFixture.h"
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"
#include "Scripts/Controllers/UIControllers/ProfileWriters.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"
#include "Scripts/Managers/CloudManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"

namespace {

using AppTest::GameFixture;
using namespace Assets::Scripts;

// Board reads are parsed on the panel's worker: each frame waits for the one under way.
void StepWithBoardReads(GameFixture& f, Controllers::LeaderboardUIController& panel, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Waiting before each step means a read begun in one frame is parsed before the next frame
        // runs, so the number of frames decides what the panel has, not the speed of the worker. A
        // read begun in the last frame is not waited for, so callers pass a few frames more than
        // the one that starts it.
        panel.BoardReader().WaitUntilIdle();
        f.driver.Step(1);
    }
}

// Throws instead of returning null, so a component the assembly left out fails the test with an
// exception and not with a null dereference. The reference points into the scene and must not
// outlive the fixture.
template <class T>
T& Find(Engine::Scene& scene) {
    T* found = scene.FindFirst<T>(true);
    if (!found) throw std::runtime_error("missing component");
    return *found;
}

// There is no Boot() here: all that is checked is what the assembly alone leaves in the scene.
TEST(LeaderboardAssembly, BuildsTheCardOfAHundredRowsAndAddsItToThePanelTables) {
    GameFixture f;
    App::AssembleGame(f.scene(), f.services);
    auto& panel = Find<Controllers::LeaderboardUIController>(f.scene());
    EXPECT_GE(panel._leaderBoardItems.size(), 100u);
    // Without this the stripe check below would also pass on a card where all rows have one
    // colour.
    EXPECT_NE(panel._evenBackColor, panel._unevenBackColor);
    // Rows alternate by index from 0: row 0 has the even colour, row 1 the uneven one, row 2 the
    // even one again.
    for (std::size_t i = 0; i < panel._leaderBoardItems.size(); ++i)
        EXPECT_EQ(panel._leaderBoardItems[i]->_backImage->color, i % 2 == 0 ? panel._evenBackColor : panel._unevenBackColor) << i;
    EXPECT_FALSE(panel._userInTopSprite.empty());
    ASSERT_NE(panel._uiItemCell, nullptr);
    EXPECT_FLOAT_EQ(panel._uiItemCell->Size().y, App::kLeaderboardRowHeight);
    auto& ui = Find<Controllers::UIController>(f.scene());
    // The same panel has to be reachable in two ways: through the UI controller's list and through
    // the game manager's table, under its panel type. Both are compared by address, so a second
    // panel of the same kind would not pass.
    EXPECT_NE(std::find(ui._uiPanels.begin(), ui._uiPanels.end(), &panel), ui._uiPanels.end());
    EXPECT_EQ(Find<Managers::GameManager>(f.scene())._canvaces.Item(Enum::PanelTypeEnum::Leaderboard)->Controller, &panel);
}

TEST(LeaderboardAssembly, TheCountryTogglesShowTheShippedFlagsAndTheNameFieldIsCapped) {
    GameFixture f;
    App::AssembleGame(f.scene(), f.services);
    // The expected sprites are read from the shipped file, so another flag for a country needs no
    // change here. The number of toggles, 32, is written out below and has to follow when a
    // country is added.
    const auto flags = Helpers::DataServices::JsonReader::FromFile(f.services.assetsDir / "CountryFlags.json");
    auto& countries = Find<Controllers::CountryWriter>(f.scene());
    ASSERT_EQ(countries._toggles.Content().size(), 32u);
    // Holds the distinct groups by address: toggles split over two groups would make its size 2.
    std::set<Engine::ToggleGroup*> groups;
    for (const auto& entry : flags.Array("countries")) {
        const auto* reference = countries._toggles.Item(entry.Enum<Enum::CountryType>("country"));
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->Selectable()->gameObject().GetComponent<Engine::Image>()->sprite.name, entry.String("flag"));
        groups.insert(reference->Selectable()->group());
    }
    EXPECT_EQ(groups.size(), 1u) << "one toggle group";
    auto& names = Find<Controllers::NameWriter>(f.scene());
    ASSERT_NE(names._nameField, nullptr);
    EXPECT_EQ(names._nameField->characterLimit, 16);
    EXPECT_NE(names._nameField->validator, nullptr);
}

// The capture is made before the assembly, so errors logged while the board is created and seeded
// count as well as those of the later frames.
TEST(LeaderboardAssembly, TheEmbeddedBoardStartsFromTheSeedAndTakesThePlayersRecord) {
    GameFixture f;
    Engine::LogCapture log;
    App::AssembleGame(f.scene(), f.services);
    // Set before Boot(), so the components find the network there from their first frame. The cast
    // is to a reference: with another kind of application it throws instead of going on offline.
    dynamic_cast<Engine::FakeApplication&>(*f.services.application).reachability = Engine::InternetReachability::ReachableViaLocalAreaNetwork;
    f.scene().Boot();
    f.driver.Step(5);
    auto& data = Find<Managers::DataManager>(f.scene());
    auto& panel = Find<Controllers::LeaderboardUIController>(f.scene());
    const auto step = [&](int frames) { StepWithBoardReads(f, panel, frames); };
    // LevelPassed() adds the fifth battle to these four, and with five the game signs in and reads
    // the board.
    data.PlayerData().PassedBattleCount = 4;
    data.LevelPassed();
    step(5);
    // Only the seed is on the board at this point; the player's own record comes with the typing
    // speed set below.
    ASSERT_EQ(panel.LeaderBoardRecords().size(), 5u);
    EXPECT_EQ(panel.LeaderBoardRecords().front().second.Name, "Sasha_K");

    data.PlayerData().Name = "Anna";
    data.SetAverageTypeSpeed(3.5);
    step(5);
    EXPECT_TRUE(panel.IsUserInTop());
    EXPECT_EQ(panel.UserPlaceIndex(), 2);
    for (const auto& line : log.Lines()) {
        // Speed diagnostics depend on how fast the machine is, so they are left out; no other line
        // may be an error.
        if (AppTest::IsSpeedDiagnostic(line.text)) continue;
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }
    EXPECT_TRUE(std::filesystem::exists(f.services.userDataDir / App::kBoardFile));
    EXPECT_TRUE(std::filesystem::exists(f.services.userDataDir / App::kBoardIdentityFile));
}

// With "headlessReachable" set, the headless game writes the player's record to the board by itself.
TEST(LeaderboardAssembly, AHeadlessRunWithTheNetworkSetReachableWritesThePlayersRecord) {
    GameFixture f;
    // The settings file has to be there before AssembleGame(). The reachability of the fake
    // application is left alone in this test, so the network comes from the setting.
    std::filesystem::create_directories(f.services.userConfigDir);
    StorageTest::WriteBytes(f.services.userConfigDir / "settings.json", R"({"headlessReachable": true})");
    App::AssembleGame(f.scene(), f.services);
    f.scene().Boot();
    f.driver.Step(5);
    auto& data = Find<Managers::DataManager>(f.scene());
    auto& panel = Find<Controllers::LeaderboardUIController>(f.scene());
    data.PlayerData().PassedBattleCount = 4;
    data.LevelPassed();  // the board is read
    StepWithBoardReads(f, panel, 5);
    data.PlayerData().Name = "Anna";
    data.SetAverageTypeSpeed(3.5);  // a record that makes the board: written, and the board read again
    StepWithBoardReads(f, panel, 5);
    const auto& records = panel.LeaderBoardRecords();
    // Looks for the name in all the rows and not at a fixed place, so a change to the seeded
    // speeds does not break this test.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& r) { return r.second.Name == "Anna"; }));
}

// The game online, booted, on a fake board of one slow record that takes names of up to `nameMaxLength`.
struct GameOnAFakeBoard {
    // The order matters: preferences and cloud service are replaced before AssembleGame(), which
    // wires the game to the services it finds, and the network is set before Boot(). Without
    // `prefs` the fixture's own preferences stay. The components are looked up last, once the
    // scene is built and has run five frames.
    explicit GameOnAFakeBoard(int nameMaxLength, std::unique_ptr<Engine::IPreferenceStore> prefs = nullptr) {
        if (prefs) f.services.prefs = std::move(prefs);
        auto owned = std::make_unique<Engine::Cloud::FakeCloudService>(f.scene().mainThread());
        // The services own the fake board; this plain pointer stays behind so that a test can
        // count the calls made to it.
        cloud = owned.get();
        // One slow record, so the 3.5 that the tests set is faster than everything on the board
        // and places.
        cloud->boardJson = R"({"u1": {"Name": "Bob", "TypeSpeed": 1.5}})";
        cloud->nameMaxLength = nameMaxLength;
        f.services.cloud = std::move(owned);
        App::AssembleGame(f.scene(), f.services);
        dynamic_cast<Engine::FakeApplication&>(*f.services.application).reachability = Engine::InternetReachability::ReachableViaLocalAreaNetwork;
        f.scene().Boot();
        f.driver.Step(5);
        data = &Find<Managers::DataManager>(f.scene());
        panel = &Find<Controllers::LeaderboardUIController>(f.scene());
        manager = &Find<Managers::CloudManager>(f.scene());
        names = &Find<Controllers::NameWriter>(f.scene());
    }
    void Step() { StepWithBoardReads(f, *panel, 5); }
    // Five passed battles: signed in and the board read.
    void OpenTheBoard() {
        data->PlayerData().PassedBattleCount = 4;
        data->LevelPassed();
        Step();
    }
    // The first label whose object has this name. Inactive objects have to be searched too,
    // because the tests fetch the notes while they are still hidden.
    Engine::Label& Label(std::string_view name) {
        for (auto* l : f.scene().FindAll<Engine::Label>(true))
            if (l->gameObject().name == name) return *l;
        throw std::runtime_error("no label " + std::string(name));
    }

    // Declared first, so it is built before the constructor's body uses it; the pointers below
    // lead into its scene and services and are good for as long as it lives.
    GameFixture f;
    Engine::Cloud::FakeCloudService* cloud = nullptr;
    Managers::DataManager* data = nullptr;
    Controllers::LeaderboardUIController* panel = nullptr;
    Managers::CloudManager* manager = nullptr;
    Controllers::NameWriter* names = nullptr;
};

// A board that takes names of up to 8 letters refuses "Player_long": the player is told by the name field
// and on the leaderboard, in the current language, how long a name may be; the name stays as typed, no
// record goes under it again; a name that fits sends the best under it.
TEST(LeaderboardAssembly, ANameTheBoardRefusesIsShownWhereItIsTypedAndOnTheBoardAndNotSentAgain) {
    // The lengths carry the test: "Player_long" has 11 letters and "Player_longer" 13, both over
    // the board's 8 but under the name field's own cap of 16, so they can be typed in full.
    // "Bob_2" has 5 and fits.
    GameOnAFakeBoard game(8);
    auto& cloud = *game.cloud;
    auto& data = *game.data;
    auto& names = *game.names;
    Engine::Label& fieldNote = game.Label("NameTooLong");
    Engine::Label& boardNote = game.Label("NameRefused");
    Engine::Label& caption = game.Label("Profile.Name");
    EXPECT_FALSE(fieldNote.gameObject().activeSelf());
    EXPECT_FALSE(boardNote.gameObject().activeSelf());

    names._nameField->SetText("Player_long");  // typed in the settings
    names._nameField->EndEdit();
    game.OpenTheBoard();
    data.SetAverageTypeSpeed(3.5);  // it places: written, and refused
    game.Step();
    EXPECT_EQ(cloud.Count("SetRawJsonValue"), 1);
    EXPECT_EQ(game.manager->RefusedNameLimit(), 8);
    EXPECT_EQ(data.PlayerData().Name, "Player_long");
    EXPECT_EQ(names._nameField->text(), "Player_long");
    EXPECT_TRUE(fieldNote.gameObject().activeSelf());
    // The note takes the place of the field's caption: while one is shown the other is hidden.
    EXPECT_FALSE(caption.gameObject().activeSelf());
    EXPECT_EQ(fieldNote.text(), "Your name is too long for the leaderboard. Longest allowed: 8.");
    EXPECT_TRUE(boardNote.gameObject().activeSelf());
    EXPECT_NE(boardNote.text().find("(longest allowed: 8)"), std::string::npos) << boardNote.text();
    // Name and limit are stored together, since a later start needs the name to know what was
    // refused and the limit to say how long a name may be.
    EXPECT_EQ(game.f.services.prefs->GetString(Managers::CloudManager::REFUSED_NAME_KEY), "Player_long");
    EXPECT_EQ(game.f.services.prefs->GetInt(Managers::CloudManager::NAME_LIMIT_KEY), 8);

    data.SetAverageTypeSpeed(4.0);  // a better best under the same name is not sent to be refused again
    game.Step();
    EXPECT_EQ(cloud.Count("SetRawJsonValue"), 1);
    names._nameField->SetText("Player_longer");  // nor under a name longer still
    names._nameField->EndEdit();
    game.Step();
    EXPECT_EQ(cloud.Count("SetRawJsonValue"), 1);
    EXPECT_TRUE(fieldNote.gameObject().activeSelf());

    names._nameField->SetText("Bob_2");  // one that fits: the best goes under it, and the notes go
    names._nameField->EndEdit();
    game.Step();
    // Has to be an ASSERT: the write found below is dereferenced, so there must be one.
    ASSERT_EQ(cloud.Count("SetRawJsonValue"), 2);
    // Searched from the end, because the first write in the list is the refused one.
    const auto write = std::find_if(cloud.Calls().rbegin(), cloud.Calls().rend(), [](const std::string& c) { return c.starts_with("SetRawJsonValue"); });
    // The speed is 4, not 3.5: the best reached while the name was refused was kept and goes out
    // with the new name.
    EXPECT_NE(write->find(R"({"Name":"Bob_2","TypeSpeed":4)"), std::string::npos) << *write;
    EXPECT_EQ(game.manager->RefusedNameLimit(), 0);
    EXPECT_FALSE(fieldNote.gameObject().activeSelf());
    EXPECT_FALSE(boardNote.gameObject().activeSelf());
    EXPECT_TRUE(caption.gameObject().activeSelf());
    EXPECT_FALSE(game.f.services.prefs->HasKey(Managers::CloudManager::REFUSED_NAME_KEY));
}

// The refusal is kept: a later start with the refused name shows the note as its record loads and sends no
// record under it.
TEST(LeaderboardAssembly, ANameRefusalIsKeptAcrossStarts) {
    auto prefs = std::make_unique<Engine::MemoryPreferenceStore>();
    prefs->SetString(Managers::CloudManager::REFUSED_NAME_KEY, "Player_long");
    prefs->SetInt(Managers::CloudManager::NAME_LIMIT_KEY, 8);
    // The limit of 8 comes from the stored preferences alone; the board itself is given 0.
    GameOnAFakeBoard game(0, std::move(prefs));
    game.data->PlayerData().Name = "Player_long";  // the record the game starts with
    // Saved and loaded again because it is the loading of a record with the refused name that has
    // to show the note.
    game.data->SaveData();
    game.data->LoadData();
    EXPECT_TRUE(game.Label("NameTooLong").gameObject().activeSelf());
    game.OpenTheBoard();
    game.data->SetAverageTypeSpeed(3.5);
    game.Step();
    // The speed of 3.5 would place above Bob's 1.5, so only the stored refusal keeps the record
    // from being sent.
    EXPECT_EQ(game.cloud->Count("SetRawJsonValue"), 0);
}

TEST(LeaderboardAssembly, ADamagedBoardFileIsMovedAsideAndANewBoardMade) {
    GameFixture f;
    std::filesystem::create_directories(f.services.userDataDir);
    // 8192 bytes of 'x' lack the header that an SQLite file begins with, so the board cannot be
    // opened. The file has to be in place before the assembly.
    StorageTest::WriteBytes(f.services.userDataDir / std::string(App::kBoardFile), std::string(8192, 'x'));
    Engine::LogCapture log;
    App::AssembleGame(f.scene(), f.services);
    EXPECT_NE(f.services.cloud, nullptr);
    EXPECT_TRUE(log.Contains("moved aside", Engine::LogLevel::Error));
    bool keptAside = false;
    // Any file name with "damaged" in it will do, so the rest of the name can change freely.
    for (const auto& e : std::filesystem::directory_iterator(f.services.userDataDir))
        keptAside = keptAside || e.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_TRUE(keptAside);
}

TEST(LeaderboardAssembly, ABoardAddressThatIsNotHttpIsLoggedNamingTheFileAndKeyAndTheEmbeddedBoardIsUsed) {
    GameFixture f;
    std::filesystem::create_directories(f.services.userConfigDir);
    const std::filesystem::path userSettings = f.services.userConfigDir / "settings.json";
    StorageTest::WriteBytes(userSettings, R"({"boardAddress": "file:///etc/passwd"})");
    Engine::LogCapture log;
    App::AssembleGame(f.scene(), f.services);
    EXPECT_TRUE(log.Contains("settings " + userSettings.string() + ": \"boardAddress\" is not an http:// or https:// address",
                             Engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("/etc/passwd")) << "the address itself is not logged";
    // The cast gives null for any other kind of service, so this shows that the refused address
    // did not lead to a remote board.
    EXPECT_NE(dynamic_cast<Engine::Cloud::EmbeddedCloudService*>(f.services.cloud.get()), nullptr);
}

}  // namespace
