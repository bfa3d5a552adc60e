/*
 * Builds the whole game without a window, drives it to a named screen and collects what is drawn
 * there for the UI tests to check. ForEachScreenAtEachSize pairs each window size with each entry
 * of Screens and has Reach make a new Game, size it, play a round if the entry asks for one, and
 * run the entry's open step. The check then reads that scene, by path through Find or as flat node
 * lists from DrawnNodes. Those lists run from back to front, which HiddenAbove and UsableControls
 * depend on. Opening steps only raise clicks and events, so Reach runs frames before and after
 * them.
 */
#include "GameScreens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "App/Autoplay.h"
#include "App/NotificationNotice.h"
#include "App/StorageAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/DesktopAdsMediation.h"
#include "Engine/Platform/LocalNotifications.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Scripts/Managers/DataManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Toggle.h"
#include "Frontend/UiTree.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"
#include "Scripts/Controllers/UIControllers/LoadingAdsUIController.h"
#include "Scripts/Controllers/UIControllers/ReviewPanel.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Data/RecordData.h"
#include "Scripts/Enum/LanguagesEnum.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace GameScreens {

using Assets::Scripts::Enum::PanelTypeEnum;

// Walks the path one name at a time and gives null as soon as a name has no match. Inactive
// objects are found too, since only names are compared. Among siblings of the same name the last
// one wins, because the loops run on after a match; the "shop_for_sale" screen relies on this to
// get the last card.
Engine::GameObject* Find(Engine::Scene& scene, const std::string& path) {
    // "Panel/Child/..." by object names from a root object.
    Engine::GameObject* at = nullptr;
    std::size_t from = 0;
    // The bound includes path.size() because substr may start at the very end and then gives an
    // empty name. So "Panel/" looks for a child with an empty name after "Panel", and an empty
    // path for a root with one.
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        Engine::GameObject* next = nullptr;
        if (!at) {
            // A root object of that name takes precedence; children of the roots are tried only
            // when no root matched. This lets a path start at "MainPanel" without naming the UI
            // root above it.
            for (Engine::GameObject* root : scene.RootObjects())
                if (root->name == name) next = root;
            for (Engine::GameObject* root : scene.RootObjects())  // panels sit under the UI root
                if (!next)
                    for (Engine::Transform* c : root->transform().children())
                        if (c->gameObject().name == name) next = &c->gameObject();
        } else {
            for (Engine::Transform* c : at->transform().children())
                if (c->gameObject().name == name) next = &c->gameObject();
        }
        // A partial match is never returned: callers get the object at the end of the path or
        // null.
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}


// Needs a UIController in the scene, as the result is used unchecked. No frame is stepped here;
// Reach steps two after the opening function.
void Open(Engine::Scene& scene, PanelTypeEnum type) {
    scene.FindFirst<Assets::Scripts::Controllers::UIController>()->OpenPanel(type);
}

// Reach uses this to tell whether the played time ended inside a round. A scene without a
// controller, or a controller without a current main panel, counts as no race.
bool RaceShowing(Engine::Scene& scene) {
    auto* ui = scene.FindFirst<Assets::Scripts::Controllers::UIController>(true);
    return ui && ui->CurrentMainPanel() && ui->CurrentMainPanel()->PanelType() == PanelTypeEnum::Game;
}

// A missing object reads as not shown, but an object that is found must carry a Canvas, so pass
// the name of a panel and not of something inside it.
bool PanelShown(Engine::Scene& scene, const char* name) {
    Engine::GameObject* go = Find(scene, name);
    return go && go->GetComponent<Engine::Canvas>()->IsShown();
}

namespace {

// Replaces whatever `out` held. A file that cannot be opened gives an empty string, with no error
// raised.
void ReadAll(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
}

// A copy of the shipped assets in `dir` whose battle starts with `mode`, in the same order for every player.
std::filesystem::path AssetsStartingWith(const std::filesystem::path& dir, const std::string& mode) {
    // The tests edit this copy, so the shipped assets stay as they are. A failed copy throws.
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(TB_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::string flow;
    ReadAll(assets / "GameFlow.json", flow);
    flow = std::regex_replace(flow, std::regex(R"("useCohort":\s*true)"), "\"useCohort\": false");
    // The entry is searched for as exact text, spaces included, so it must be spelled the way
    // GameFlow.json writes it. If it or the list's opening is not found, the modes keep their
    // order.
    const std::string entry = "{\"mode\": \"" + mode + "\", \"panel\": \"Game\"}";
    const std::size_t at = flow.find(entry);
    const std::size_t list = flow.find("\"modes\": [");
    if (at != std::string::npos && list != std::string::npos) {
        // Moves the entry to the front. With A, B, C and B wanted, erasing leaves "A, , C" and the
        // first pattern makes it "A, C"; the same pattern drops a comma left before the closing
        // bracket. If the entry was already first, the second pattern removes the comma left after
        // the opening bracket.
        flow.erase(at, entry.size());
        flow = std::regex_replace(flow, std::regex(R"(,\s*(,|\]))"), "$1");  // the comma the entry leaves
        flow = std::regex_replace(flow, std::regex(R"(\[\s*,)"), "[");
        // `list` was measured before the edits, so it is right only while the text ahead of the
        // list is unchanged, which requires the entry to stand after the list's opening.
        flow.insert(list + std::string("\"modes\": [").size(), "\n    " + entry + ",");
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the path is returned.
    std::ofstream(assets / "GameFlow.json", std::ios::binary | std::ios::trunc) << flow;
    return assets;
}

}  // namespace

// The asset folder and the ads go into `services` before AssembleGame is given them. The
// preferences are written after assembly but before any frame has run, as the constructor steps
// none.
Game::Game(const char* firstMode, bool firstStart, Setup setup) {
    if (firstMode) services.assetsDir = AssetsStartingWith(dir.Path(), firstMode);
    if (setup.desktopVideos) {
        // The desktop's simulated placements on the frame driver's clock, their videos ending by themselves.
        auto ads = std::make_unique<Engine::DesktopAdsMediation>(driver.clock);
        // The scene is given a reference while `services` takes ownership. Moving the unique_ptr
        // does not move the object, so the reference stays good.
        driver.scene->AddSystem(*ads);
        services.ads = std::move(ads);
    }
    flow = App::AssembleGame(*driver.scene, services);
    // Later starts: the consent panel is gone.
    if (!firstStart) services.prefs->SetInt("IsPrivacyPolicyAccept", 1);
    const auto language = setup.language == Language::Russian ? Assets::Scripts::Enum::LanguagesEnum::Russian
                                                              : Assets::Scripts::Enum::LanguagesEnum::English;
    services.prefs->SetInt(std::string(Assets::Scripts::Managers::LocalizationManager::LANGUAGE_ID), static_cast<int>(language));
}

// Runs before the members are destroyed, so the scene and the services still exist while the game
// quits.
Game::~Game() { App::QuitGame(*driver.scene, services); }

// Plays for a fixed time at sixty frames a second: 16 seconds are 960 steps. A failed assertion
// leaves only this function, so the caller carries on with a game that was not played.
void Game::Play(float seconds) {
    ASSERT_NE(flow.gameManager, nullptr);
    scene().input().SetSource(&driver.input);  // the harness's keys, not the hidden window's
    std::FILE* quiet = std::fopen("/dev/null", "w");
    App::Autoplayer player(scene(), *flow.gameManager, driver.input, 6.0f, 0.05f, 7, quiet);
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
        // The autoplayer acts before the step, so its input is there for the frame, and looks at
        // the result after it. Keep the three calls in this order.
        player.BeforeFrame(TestSupport::FrameDriver::kStep);
        driver.Step();
        player.AfterFrame();
    }
    std::fclose(quiet);
}

// Plays until `done` holds and tells whether it did within the time. The condition is asked only
// after a frame, so a time shorter than one frame gives false even if it already holds. A gtest
// ASSERT needs a void function, so the game manager is used here unchecked.
bool Game::PlayUntil(const std::function<bool()>& done, float seconds) {
    scene().input().SetSource(&driver.input);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    App::Autoplayer player(scene(), *flow.gameManager, driver.input, 6.0f, 0.0f, 7, quiet);
    bool came = false;
    for (int frames = static_cast<int>(seconds * 60); frames > 0 && !came; --frames) {
        player.BeforeFrame(TestSupport::FrameDriver::kStep);
        driver.Step();
        player.AfterFrame();
        came = done();
    }
    std::fclose(quiet);
    return came;
}

// Screens are added here as the game grows (the race and its overlays next).
const std::vector<Screen>& Screens() {
    // Built once, on the first call, so references to the entries stay good for the whole run.
    // After the text paths come the mode the battle starts with, the seconds to play and whether
    // this is a first start; entries that leave them out open straight from the freshly started
    // game.
    static const std::vector<Screen> screens = {
        {"main_menu", [](Engine::Scene&) {},
         {"MainPanel/Card/MainScreen.Title", "MainPanel/Card/BattleCaption", "MainPanel/Card/Play/MainScreen.Play",
          "MainPanel/Card/Settings/MainScreen.Settings"}},
        {"leaderboard_notice", [](Engine::Scene& s) { Find(s, "MainPanel/LeaderboardPopUp")->SetActive(true); },
         {"MainPanel/LeaderboardPopUp/Card/MainScreen.LeaderboardLocked",
          "MainPanel/LeaderboardPopUp/Card/Close/MainScreen.LeaderboardLockedClose"}},
        // Names from the board as the text they are, a long one cut with an ellipsis to its column.
        {"leaderboard",
         [](Engine::Scene& s) {
             auto* panel = s.FindFirst<Assets::Scripts::Controllers::LeaderboardUIController>(true);
             panel->_application = nullptr;  // a headless game is offline; no application reads as online
             // The board goes in before the panel opens. The speeds fall from 6.5 to 4, and the
             // names cover markup, a long Latin name, a null and a long Cyrillic one. The literal
             // is raw, so the escapes in the last name reach the JSON reader undecoded.
             panel->ApplyBoardRead(Assets::Scripts::Data::ReadBoard(R"({
                 "a": {"Name": "<b>bold</b>", "TypeSpeed": 6.5},
                 "b": {"Name": "Maximilian_Alexander_von_Wiesenthal_the_Third", "TypeSpeed": 5.25},
                 "c": {"Name": null, "TypeSpeed": 5},
                 "d": {"Name": "\u0416\u0443\u0440\u0430\u0432\u043b\u0451\u0432\u0430_\u0410\u043d\u0430\u0441\u0442\u0430\u0441\u0438\u044f_\u0412\u043b\u0430\u0434\u0438\u043c\u0438\u0440\u043e\u0432\u043d\u0430", "TypeSpeed": 4}})"));
             Open(s, PanelTypeEnum::Leaderboard);
         },
         {"LeaderboardPanel/Card/Viewport/Content/Row1/Name", "LeaderboardPanel/Card/Viewport/Content/Row2/Name",
          "LeaderboardPanel/Card/Viewport/Content/Row4/Name"}},
        {"settings", [](Engine::Scene& s) { Open(s, PanelTypeEnum::Settings); },
         {"SettingsPanel/Card/Settings.Title", "SettingsPanel/Card/Sounds/Settings.Sound",
          "SettingsPanel/Card/Language/LanguageText", "SettingsPanel/Card/Close/Settings.Close"}},
        {"lobby", [](Engine::Scene& s) { Open(s, PanelTypeEnum::Lobby); },
         {"LobbyPanel/Card/LobbyScreen.Searching/LobbyScreen.Searching"}},
        {"lose", [](Engine::Scene& s) { Open(s, PanelTypeEnum::Loose); },
         {"LoosePanel/Card/LoseScreen.Title", "LoosePanel/Card/Skip/LoseScreen.Skip"}},
        {"results", [](Engine::Scene& s) { Open(s, PanelTypeEnum::Results); },
         {"ResultsPanel/Card/Results.Title", "ResultsPanel/Card/NewBattle/Results.NewBattle",
          "ResultsPanel/Card/Menu/Results.Menu"}},
        {"win", [](Engine::Scene& s) { Open(s, PanelTypeEnum::Win); },
         {"WinPanel/Card/WinScreen.Title", "WinPanel/Card/WinScreen.Hint", "WinPanel/Card/Stop/WinScreen.Multiply",
          "WinPanel/Card/Skip/WinScreen.Take", "WinPanel/Card/Menu/WinScreen.Menu"}},
        // The shop and the store as a player reaches them: through the main menu's buttons.
        {"shop", [](Engine::Scene& s) { Find(s, "MainPanel/Card/Heroes")->GetComponent<Engine::Button>()->Click(); },
         {"ShopPanel/Shop/Selected/Card/HeroName", "ShopPanel/Shop/Catalogue/Card/Back/Shop.Back",
          "ShopPanel/Shop/Catalogue/Card/Store/Shop.Store"}},
        {"shop_for_sale",
         [](Engine::Scene& s) {
             // Heroes is clicked first to open the shop. Find takes the last Page and in it the
             // last Hero, which is how a path with no index reaches the last card. No frame runs
             // between the clicks, so the cards must exist as soon as the first click returns.
             Find(s, "MainPanel/Card/Heroes")->GetComponent<Engine::Button>()->Click();
             // The last card: a bonus hero, its progress shown, priced above the new player's coins.
             Find(s, "ShopPanel/Shop/Catalogue/Card/Pages/Content/Page/Grid/Hero")->GetComponent<Engine::Toggle>()->Click();
         },
         {"ShopPanel/Shop/Selected/Card/HeroName", "ShopPanel/Shop/Selected/Card/Price/PriceText",
          "ShopPanel/Shop/Selected/Card/MissingCoins", "ShopPanel/Shop/Selected/Card/Buy/Shop.GetCoins"}},
        // A hero just bought: the card tells it.
        {"shop_bought",
         [](Engine::Scene& s) {
             // The coins are added before the shop opens; 500 are enough for the hero of 150, so
             // Buy can go through.
             s.FindFirst<Assets::Scripts::Managers::DataManager>(true)->AddGold(500);
             Find(s, "MainPanel/Card/Heroes")->GetComponent<Engine::Button>()->Click();
             // The first page's second card: a hero of 150 coins.
             Engine::Transform* firstPage = nullptr;  // pages of an earlier build of the tab go at the frame's end
             for (Engine::Transform* page : Find(s, "ShopPanel/Shop/Catalogue/Card/Pages/Content")->transform().children())
                 if (!firstPage && page->gameObject().activeSelf()) firstPage = page;
             // Goes by position, since Find would give the last card: the page's first child is
             // the grid, and index 1 is its second card. The page must be there and hold at least
             // two cards.
             Engine::Transform* card = firstPage->children().front()->children()[1];
             card->gameObject().GetComponent<Engine::Toggle>()->Click();
             Find(s, "ShopPanel/Shop/Selected/Card/Buy")->GetComponent<Engine::Button>()->Click();
         },
         {"ShopPanel/Shop/Selected/Card/HeroName", "ShopPanel/Shop/Selected/Card/Bought"}},
        {"store", [](Engine::Scene& s) { Find(s, "MainPanel/Card/Store")->GetComponent<Engine::Button>()->Click(); },
         {"StorePanel/Card/Store.Title", "StorePanel/Card/Reward", "StorePanel/Card/Watch/Store.Watch",
          "StorePanel/Card/Back/Store.Back"}},
        // The chest room as a won battle opens it: the panel and its state (the keys, the ways on).
        {"chest_room",
         [](Engine::Scene& s) {
             // The panel is opened first and the won battle is then raised on it by hand, so no
             // battle has to be played.
             Open(s, PanelTypeEnum::Interstitial);
             for (auto* panel : s.FindAll<Assets::Scripts::Controllers::BaseUIPanelController>(true))
                 if (panel->PanelType() == PanelTypeEnum::Interstitial)
                     panel->OpenExtraStateAction.Raise(Assets::Scripts::Enum::LevelManagerEnum::BattleWin, true);
         },
         {"ChestRoomPanel/Card/ChestRoom.Title", "ChestRoomPanel/Card/ChestRoom.Hint", "ChestRoomPanel/Card/Offer/ChestRoom.Prize"}},
        // Races mid-round, reached by playing; their texts are checked where the strip shows them (below).
        {"keydash_race", [](Engine::Scene&) {}, {}, "KeyDash", 16.0f},
        {"obstacle_race", [](Engine::Scene&) {}, {}, "RunWithObstacles", 16.0f},
        {"throw_round", [](Engine::Scene&) {}, {}, "TypeAndThrow", 16.0f},
        {"tower_round", [](Engine::Scene&) {}, {}, "TowerType", 12.8f},
        // A panel over a round: above the round's strip and keyboard.
        {"lose_over_round", [](Engine::Scene& s) { Open(s, PanelTypeEnum::Loose); },
         {"LoosePanel/Card/LoseScreen.Title", "LoosePanel/Card/Skip/LoseScreen.Skip"}, "TypeAndThrow", 16.0f},
        {"consent", [](Engine::Scene&) {},
         {"ConsentCanvas/Card/Consent.Title", "ConsentCanvas/Card/Consent.Body", "ConsentCanvas/Card/Accept/Consent.Accept",
          "ConsentCanvas/Card/Read/Consent.Read", "ConsentCanvas/Card/Decline/Consent.Decline"},
         nullptr, 0, true},
        {"rate_us",
         [](Engine::Scene& s) {
             auto* review = s.FindFirst<Assets::Scripts::Controllers::ReviewPanel>(true);
             Assets::Scripts::Controllers::ReviewPanel::Packer package;
             package.Event = Assets::Scripts::Enum::GameManagerEvents::OnBattleStarted;
             // The count is read from the panel, so this still works if the number of battles
             // changes. The main menu is reported only after the battles, with the same package
             // given a new event.
             for (int i = 0; i < review->_showRateUsLevel; ++i) review->RequireUpdate(package);
             package.Event = Assets::Scripts::Enum::GameManagerEvents::OnLevelLoaded;
             package.ManagerType = Assets::Scripts::Enum::LevelManagerEnum::MainMenu;
             review->RequireUpdate(package);
         },
         {"RateUsCanvas/Card/RateUs.Title", "RateUsCanvas/Card/RateUs.Body", "RateUsCanvas/Card/Rate/RateUs.Accept",
          "RateUsCanvas/Card/NotNow/RateUs.Decline"}},
        {"cloud_reward",
         [](Engine::Scene& s) {
             // Raises the main panel's own open action instead of calling Open, so whatever
             // listens to that action takes part.
             for (auto* panel : s.FindAll<Assets::Scripts::Controllers::BaseUIPanelController>(true))
                 if (panel->PanelType() == PanelTypeEnum::Main) panel->OpenPanelAction.Raise(PanelTypeEnum::Shop);
         },
         {"ShopPanel/CloudReward/Cloud.Reward"}, nullptr, 0, false, false},  // a player meets the cloud in the shop
        {"reminder",
         [](Engine::Scene& s) {
             auto* notice = s.FindFirst<App::NotificationNotice>(true);
             Engine::LocalNotification reminder;
             reminder.title = "Time for a race!";
             reminder.text = "Your rivals are warming up their fingers. Join a typing battle!";
             // The cast is unchecked and holds only while the game is assembled with the fake
             // notifications. The reminder must be made due before TakeDue looks for it.
             static_cast<Engine::FakeLocalNotifications*>(notice->notifications)->MakeDue(reminder);
             notice->TakeDue();
         },
         {"NoticeCanvas/Card/Title", "NoticeCanvas/Card/Text"}},
        {"loading_video",
         [](Engine::Scene& s) { s.FindFirst<Assets::Scripts::Controllers::LoadingAdsUIController>(true)->LoadPanelActivate(true); },
         {"LoadingAdsCanvas/LoadPanel/Card/Ads.Loading"}, nullptr, 0, false, false},
    };
    return screens;
}

// Labels a failure, for example "lobby at 800x600".
std::string Where(const Screen& s, Size size) { return std::string(s.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h); }

// Gives back a running game with the screen open. The opening step runs even when the round did
// not come, so a caller that cares must pass `reached` and look at it; null is accepted.
std::unique_ptr<Game> Reach(const Screen& screen, Size size, Setup setup, bool* reached) {
    auto game = std::make_unique<Game>(screen.firstMode, screen.firstStart, setup);
    // Set before the first frame so that the layout never runs at another size. The scene works in
    // logical units: a window of 800x600 has scale 0.625 and becomes 1280x960.
    Frontend::SetScreenSize(game->scene(), Frontend::FitViewport(size.w, size.h).logicalSize);
    game->driver.Step(2);
    bool came = true;
    if (screen.playSeconds > 0) {
        game->Play(screen.playSeconds);
        // Asked before the screen's opening step, which may put another panel in place of the
        // race, as "lose_over_round" does.
        came = RaceShowing(game->scene());
    }
    if (reached) *reached = came;
    screen.open(game->scene());
    game->driver.Step(2);
    return game;
}

// Flattens the canvases into one list in drawing order, so a higher index is drawn over a lower
// one. The nodes point into the scene and should be used before it is stepped again.
std::vector<Frontend::UiNode> DrawnNodes(Engine::Scene& scene) {
    std::vector<Frontend::UiNode> nodes;
    for (Engine::Canvas* canvas : Frontend::RootCanvasesInDrawOrder(scene))
        Frontend::WalkCanvas(*canvas, [&](const Frontend::UiNode& node) { nodes.push_back(node); });
    return nodes;
}

// Tells whether one single node drawn after node i covers the whole area; two nodes that each
// cover half do not count. `opaqueFills` chooses whether plain solid images hide things as well as
// veils.
bool HiddenAbove(const std::vector<Frontend::UiNode>& nodes, std::size_t i, const Frontend::UiRect& area, bool opaqueFills) {
    for (std::size_t k = i + 1; k < nodes.size(); ++k) {
        const Frontend::UiNode& above = nodes[k];
        // Rectangles are aligned to the axes, so holding both opposite corners means holding the
        // whole area. For a single point the two corners are the same.
        if (!above.rect.Contains(area.min) || !above.rect.Contains(area.max)) continue;
        // A veil hides by its name alone, whatever its colour, alpha or clip.
        if (above.object->name == "Veil") return true;
        if (!opaqueFills) continue;
        const auto* fill = above.object->GetComponent<Engine::Image>();
        // Only a plain fill counts: an image with a sprite may have see-through parts, and a
        // partly filled one does not cover its rectangle. Alpha from 0.9 up is taken as solid, and
        // the clip must leave the area uncut.
        if (fill && fill->enabled() && fill->sprite.empty() && fill->color.a >= 0.9f && fill->fillAmount >= 1 &&
            above.clip.Contains(area.min) && above.clip.Contains(area.max))
            return true;
    }
    return false;
}

// Lists the controls a player could press now, in drawing order. A control is judged by its centre
// alone, so one half scrolled out of view still counts while its centre is inside the clip and the
// screen.
std::vector<Engine::Selectable*> UsableControls(Engine::Scene& scene, Engine::Vector2 logicalSize) {
    const Frontend::UiRect screenRect{{0, 0}, logicalSize};
    const std::vector<Frontend::UiNode> nodes = DrawnNodes(scene);
    std::vector<Engine::Selectable*> controls;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto* control = nodes[i].object->GetComponent<Engine::Selectable>();
        if (!control || !control->enabled() || !control->IsInteractable()) continue;
        const Engine::Vector2 centre = (nodes[i].rect.min + nodes[i].rect.max) * 0.5f;
        if (!nodes[i].clip.Contains(centre) || !screenRect.Contains(centre)) continue;  // scrolled or slid away
        // Solid fills are left out of the test because a control's own children are drawn after it
        // and would otherwise hide it. Only a veil above the centre takes a control off the list.
        if (!HiddenAbove(nodes, i, {centre, centre}, false)) controls.push_back(control);
    }
    return controls;
}

void ForEachScreenAtEachSize(const std::function<void(ReachedScreen&)>& check, Setup setup) {
    for (const Size size : kSizes)
        for (const Screen& screen : Screens()) {
            // Each pair of size and screen gets a new game, so nothing a check does carries over
            // to the next. The game is destroyed at the end of the turn, so a check must not keep
            // pointers into it.
            bool reached = false;
            const std::unique_ptr<Game> game = Reach(screen, size, setup, &reached);
            ReachedScreen at{*game, screen, size, Frontend::FitViewport(size.w, size.h), Where(screen, size)};
            // An EXPECT and not an ASSERT: a round that did not come is reported, its check is
            // skipped and the remaining screens still run.
            EXPECT_TRUE(reached) << at.where << ": the round did not come";
            if (reached) check(at);
        }
}

}  // namespace GameScreens
