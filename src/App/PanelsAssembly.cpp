#include "App/PanelsAssembly.h"

#include <string>
#include <string_view>
#include <utility>

#include "App/CoinCounter.h"
#include "App/EconomyAssembly.h"
#include "App/GameServices.h"
#include "App/LocalizedLabels.h"
#include "App/PanelLook.h"
#include "App/ServicesAssembly.h"
#include "App/ServicesTexts.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Toggle.h"
#include "Engine/Transform.h"
#include "Scripts/Controllers/UIControllers/BattleWinUIController.h"
#include "Scripts/Controllers/UIControllers/ButtonLauncher.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Controllers/UIControllers/LoadingAdsUIController.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Scripts/Controllers/UIControllers/SettingsUIPanelController.h"
#include "Scripts/Controllers/UIControllers/ShopPanels.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Controllers/UIControllers/WinUIPanelController.h"
#include "Scripts/FpsCounter.h"
#include "Scripts/FpsDisplay.h"
#include "Scripts/Managers/AdsManager.h"

namespace App {

namespace {

using namespace Assets::Scripts;
using Enum::PanelOpenTypeEnum;
using Enum::PanelTypeEnum;

// The look of the panels and the card builder are shared with the other panel assemblies (App/PanelLook.h).
using namespace PanelLook;

}  // namespace

PanelsObjects AssemblePanels(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                             const ServicesObjects& serviceObjects) {
    using Engine::ButtonRole;
    using Engine::Vector2;
    Builder b{scene, serviceObjects.captions};
    const Vector2 top{0.5f, 1};

    // The loading overlay of a rewarded video that is still loading.
    auto& overlayRoot = scene.CreateObject("LoadingAdsCanvas");
    auto& overlayCanvas = overlayRoot.AddComponent<Engine::Canvas>();
    overlayCanvas.sortingOrder = 100;
    overlayCanvas.SetEnabled(false);
    auto& overlay = overlayRoot.AddComponent<Controllers::LoadingAdsUIController>();
    auto& loadPanel = b.Child(overlayRoot, "LoadPanel");
    Builder::Stretch(loadPanel);
    loadPanel.SetActive(false);
    b.Veil(loadPanel);
    auto& loadCard = b.Card(loadPanel, {480, 256}, true);
    auto& spinner = b.Child(loadCard, "Spinner");
    Builder::Place(spinner, top, {0, -Look::kPad}, {96, 96});
    spinner.AddComponent<Engine::Image>().sprite = {"loading_spinner", {96, 96}};
    b.Text(loadCard, "Ads.Loading", top, {0, -152}, {416, 64}, Look::kBody, Look::kInk, true);
    overlay._canvas = &overlayCanvas;
    overlay._loadPanel = &loadPanel;
    overlay._loadingImageRect = &spinner.transform();
    overlay._speed = 270;
    // Shown by the advertising manager while a rewarded video is still loading.
    serviceObjects.ads->_loadingAdsUIController = &overlay;

    // --- Panels ------------------------------------------------------------------------------------------
    auto& ui = scene.CreateObject("UI");
    ui.AddComponent<Engine::UiSelection>();
    auto& gate = ui.AddComponent<Controllers::ButtonLauncher>();
    gate._dataManager = economy.dataManager;

    // Main menu: the title, the big Play button, four secondary buttons in a 2x2 grid; coins at the top right.
    auto& mainPanel = b.Panel<Controllers::MainUIPanelController>(ui, "MainPanel", PanelTypeEnum::Main, PanelOpenTypeEnum::Main, true);
    auto& m = mainPanel.gameObject();
    auto& mainCard = b.Card(m, {640, 448});
    b.Text(mainCard, "MainScreen.Title", top, {0, -24}, {576, 72}, Look::kTitle, Look::kInk, true);
    // The number of the battle about to be played; the main menu state writes it.
    auto& battleCaptionObject = b.Child(mainCard, "BattleCaption");
    Builder::Place(battleCaptionObject, top, {0, -96}, {576, 40});
    auto& battleCaption = Builder::Style(battleCaptionObject.AddComponent<Engine::Label>(), Look::kBody, Look::kInkSoft);
    mainPanel._prepareGameButton = &Builder::At(b.Button(mainCard, "Play", "MainScreen.Play", ButtonLook::Primary, ButtonRole::Submit), 0, 152, 360, 80);
    mainPanel._shopOpenButton = &Builder::At(b.Button(mainCard, "Heroes", "MainScreen.Heroes"), -144, 256, 272);
    mainPanel._openLeaderboardButton = &Builder::At(b.Button(mainCard, "Leaderboard", "MainScreen.Leaderboard"), 144, 256, 272);
    mainPanel._openStoreButton = &Builder::At(b.Button(mainCard, "Store", "MainScreen.Store"), -144, 336, 272);
    mainPanel._settingsOpenButton = &Builder::At(b.Button(mainCard, "Settings", "MainScreen.Settings"), 144, 336, 272);
    // The balance in its pill; the store button lies over it, clear, so that a disabled button does not grey
    // the number out.
    Engine::Label& coinCounter = AddCoinPill(scene, m);
    mainPanel._openStoreFromCoinsButton = &b.Button(coinCounter.transform().parent()->gameObject(), "StoreFromCoins", "");
    Builder::Stretch(mainPanel._openStoreFromCoinsButton->gameObject());
    mainPanel._openStoreFromCoinsButton->gameObject().GetComponent<Engine::Image>()->color = Engine::Color{0, 0, 0, 0};
    auto& popUp = b.Child(m, "LeaderboardPopUp");
    Builder::Stretch(popUp);
    b.Veil(popUp);
    auto& popCard = b.Card(popUp, {560, 288}, true);
    b.Text(popCard, "MainScreen.LeaderboardLocked", top, {0, -Look::kPad}, {496, 112}, Look::kBody, Look::kInk);
    mainPanel._closeLeaderboardPopUpButton = &Builder::At(
        b.Button(popCard, "Close", "MainScreen.LeaderboardLockedClose", ButtonLook::Primary, ButtonRole::Close), 0, 192, 280);
    popUp.SetActive(false);
    mainPanel._leaderboardPopUp = &popUp;
    mainPanel._buttonLauncher = &gate;
    {
        // The leaderboard button carries its lock or trophy at the left, its caption moved right to make room.
        auto& leaderboard = mainPanel._openLeaderboardButton->gameObject();
        auto& icon = b.Child(leaderboard, "Icon");
        Builder::Place(icon, {0, 0.5f}, {16, 0}, {40, 40});
        gate._buttonImageForEnable = &icon.AddComponent<Engine::Image>();
        gate._buttonImageForEnable->sprite = {"leaderboard_locked", {64, 64}};
        if (auto* caption = leaderboard.transform().GetChild(0)->gameObject().GetComponent<Engine::RectTransform>()) {
            caption->anchoredPosition = {24, 0};
            caption->sizeDelta = {-64, -16};
        }
    }
    // Disabled until their screens are built, rather than leading to an empty screen: AssembleShop enables them.
    for (Engine::Button* notYet : {mainPanel._shopOpenButton, mainPanel._openStoreButton, mainPanel._openStoreFromCoinsButton})
        notYet->interactable = false;
    gate._enabledSprite = {"leaderboard_open", {64, 64}};
    gate._disabledSprite = {"leaderboard_locked", {64, 64}};

    auto& lobby = b.Panel<Controllers::LobbyUIPanelController>(ui, "LobbyPanel", PanelTypeEnum::Lobby, PanelOpenTypeEnum::Main, false);
    // At the top, so that the stands filling with rivals show below it: the heading, and the count under it.
    auto& lobbyCard = b.Card(lobby.gameObject(), {560, 176});
    Builder::Place(lobbyCard, top, {0, -Look::kGap}, {560, 176});
    for (auto [type, key] : {std::pair{Enum::LobbyPanelType::Preparing, "LobbyScreen.Searching"},
                             std::pair{Enum::LobbyPanelType::StartGame, "LobbyScreen.Start"}}) {
        auto& inner = b.Child(lobbyCard, key);
        Builder::Stretch(inner, Look::kPad);
        Controllers::LobbyPanelBucket bucket;
        bucket.SetKey(type);
        bucket.Panel = &inner;
        lobby._panelLibrary.Content().push_back(bucket);
        if (type == Enum::LobbyPanelType::StartGame) {
            lobby._startGameButton = &b.Button(inner, "Start", key, ButtonLook::Primary, ButtonRole::Submit);
            Builder::Place(lobby._startGameButton->gameObject(), {0.5f, 0.5f}, {88, 0}, {300, 80});
        } else {
            Engine::Label& heading = Builder::Style(b.Caption(inner, key), Look::kHeading, Look::kInk, true);
            Builder::Place(heading.gameObject(), top, {}, {496, 48});
        }
    }
    lobby.OpenInnerPanel(Enum::LobbyPanelType::Preparing);

    auto& game = b.Panel<Controllers::GameUIPanelController>(ui, "GamePanel", PanelTypeEnum::Game, PanelOpenTypeEnum::Main, false);
    auto& keyboard = b.Child(game.gameObject(), "KeyboardCanvas");
    // The bottom 38% of the screen, when the round needs a keyboard.
    auto& keyboardRect = keyboard.AddComponent<Engine::RectTransform>();
    keyboardRect.anchorMin = {0, 0};
    keyboardRect.anchorMax = {1, 0.38f};
    keyboardRect.sizeDelta = {};
    game._keyBoardCanvas = &keyboard.AddComponent<Engine::Canvas>();

    auto& lose = b.Panel<Controllers::LooseUIPanelController>(ui, "LoosePanel", PanelTypeEnum::Loose, PanelOpenTypeEnum::PopUp, false);
    b.Veil(lose.gameObject());
    auto& loseCard = b.Card(lose.gameObject(), {640, 352}, true);
    b.Text(loseCard, "LoseScreen.Title", top, {0, -Look::kPad}, {576, 64}, Look::kHeading, Look::kDanger, true);
    lose._nextLevelButton = &Builder::At(b.Button(loseCard, "Skip", "LoseScreen.Skip", ButtonLook::Primary, ButtonRole::Submit), 0, 128, 544, 80);
    lose._menuButton = &Builder::At(b.Button(loseCard, "Menu", "LoseScreen.Menu", ButtonLook::Secondary, ButtonRole::Cancel), 0, 232, 280);
    lose._menuButton->gameObject().SetActive(false);
    lose._adsManager = serviceObjects.ads;

    auto& results = b.Panel<Controllers::ResultsUIPanelController>(ui, "ResultsPanel", PanelTypeEnum::Results, PanelOpenTypeEnum::Main, false);
    // The card holds the round speeds too (AssembleDisplay puts them between the title and the buttons, from
    // 112 to 392 px down), so it takes the full card size.
    auto& resultsCard = b.Card(results.gameObject(), {880, 600});
    b.Text(resultsCard, "Results.Title", top, {0, -Look::kPad}, {576, 72}, Look::kHeading, Look::kInk, true);
    results._startBattleButton = &Builder::At(b.Button(resultsCard, "NewBattle", "Results.NewBattle", ButtonLook::Primary, ButtonRole::Submit), 0, 408, 360, 80);
    results._shopButton = &Builder::At(b.Button(resultsCard, "Heroes", "Results.Heroes"), -272, 504, 256);
    results._leaderboardButton = &Builder::At(b.Button(resultsCard, "Leaderboard", "Results.Leaderboard"), 0, 504, 256);
    results._backToMenuButton = &Builder::At(b.Button(resultsCard, "Menu", "Results.Menu", ButtonLook::Secondary, ButtonRole::Cancel), 272, 504, 256);
    results._buttonLauncher = &gate;
    results._shopButton->interactable = false;  // until AssembleShop builds the shop, as on the main menu

    // Settings: a title, then two columns: three switches (caption left, switch right) and the language button on
    // the left, the player's name and country on the right (added by the leaderboard assembly); Close below.
    auto& settingsPanel = b.Panel<Controllers::SettingsUIPanelController>(ui, "SettingsPanel", PanelTypeEnum::Settings, PanelOpenTypeEnum::PopUp, false);
    auto& sRoot = settingsPanel.gameObject();
    b.Veil(sRoot);
    auto& s = b.Card(sRoot, {880, 536}, true);
    b.Text(s, "Settings.Title", top, {0, -Look::kPad}, {816, 56}, Look::kHeading, Look::kInk, true);
    settingsPanel._manager = serviceObjects.settings;
    settingsPanel._localizationManager = serviceObjects.localization;
    settingsPanel._localizationTable = services.localization.get();
    constexpr float kSettingsColumnWidth = 392;  // two columns of the 880 px card, 32 px apart
    constexpr float kSettingsColumnX = 212;      // each column's centre, left or right of the card's
    float rowTop = 112;
    auto toggle = [&](const char* name, std::string_view key) -> Engine::Toggle* {
        auto& go = b.Child(s, name);
        Builder::Place(go, top, {-kSettingsColumnX, -rowTop}, {kSettingsColumnWidth, Look::kButtonHeight});
        rowTop += Look::kButtonHeight + 8;
        Engine::Label& caption = b.Caption(go, key);
        caption.alignment = Engine::TextAlignment::Left;
        auto knob = [&](Engine::GameObject& track, float x) {
            auto& k = b.Child(track, "Knob");
            Builder::Place(k, {x, 0.5f}, {x == 0 ? 4.f : -4.f, 0}, {40, 40});
            auto& image = k.AddComponent<Engine::Image>();
            image.color = Engine::Color::White();
            image.cornerRadius = 20;
        };
        auto& off = b.Child(go, "Track");
        Builder::Place(off, {1, 0.5f}, {}, {96, 48});
        auto& offImage = off.AddComponent<Engine::Image>();
        offImage.color = Look::kTrack;
        offImage.cornerRadius = 24;
        knob(off, 0);
        auto& on = b.Child(off, "On");
        Builder::Stretch(on);
        auto& onImage = on.AddComponent<Engine::Image>();
        onImage.color = Look::kSuccess;
        onImage.cornerRadius = 24;
        knob(on, 1);
        auto& t = go.AddComponent<Engine::Toggle>();
        t.graphic = &onImage;
        return &t;
    };
    settingsPanel._soundsToggle = toggle("Sounds", "Settings.Sound");
    settingsPanel._musicToggle = toggle("Music", "Settings.Music");
    settingsPanel._vibrationToggle = toggle("Vibration", "Settings.Vibration");
    settingsPanel._changeLanguageButton = &Builder::At(b.Button(s, "Language", ""), -kSettingsColumnX, rowTop + 16, kSettingsColumnWidth);
    auto& languageButton = settingsPanel._changeLanguageButton->gameObject();
    auto& flag = b.Child(languageButton, "Flag");
    Builder::Place(flag, {0, 0.5f}, {16, 0}, {48, 40});
    settingsPanel._flagImage = &flag.AddComponent<Engine::Image>();
    auto& languageText = b.Child(languageButton, "LanguageText");
    Builder::Stretch(languageText, 8);
    settingsPanel._languageText = &Builder::Style(languageText.AddComponent<Engine::Label>(), Look::kBody, Look::kInk, true);
    settingsPanel._russianFlagSprite = {"flag_russian", {96, 64}};
    settingsPanel._englishFlagSprite = {"flag_english", {96, 64}};
    settingsPanel._closeSettingsButton = &Builder::At(b.Button(s, "Close", "Settings.Close", ButtonLook::Primary, ButtonRole::Close), 0, rowTop + 112, 280);

    // The win panel and the chest room are filled in by AssembleRewards (RewardsAssembly.cpp), the shop by
    // AssembleShop (ShopAssembly.cpp).
    auto& win = b.Panel<Controllers::WinUIPanelController>(ui, "WinPanel", PanelTypeEnum::Win, PanelOpenTypeEnum::Main, false);
    auto& chestRoom = b.Panel<Controllers::BattleWinUIController>(ui, "ChestRoomPanel", PanelTypeEnum::Interstitial, PanelOpenTypeEnum::Main, false);
    auto& shop = b.Panel<Controllers::ShopUIPanelController>(ui, "ShopPanel", PanelTypeEnum::Shop, PanelOpenTypeEnum::Main, false);

    auto& controller = ui.AddComponent<Controllers::UIController>();
    controller._uiPanels = {&mainPanel, &lobby, &game, &lose, &results, &settingsPanel, &win, &chestRoom, &shop};
    controller._startPanel = &mainPanel;

    // Developer overlay: three small numbers in a dark pill at the top right, under the top bar, where neither
    // the keyboard nor a card reaches. Its figures change with every frame's duration, so they alone draw no
    // new picture: a still screen stays still, and while anything moves they show the rate it moves at.
    auto& fps = scene.CreateObject("FpsOverlay");
    auto& fpsCanvas = fps.AddComponent<Engine::Canvas>();
    fpsCanvas.sortingOrder = 200;
    fpsCanvas.changesRedraw = false;
    fps.AddComponent<FpsCounter>();
    auto& fpsDisplay = fps.AddComponent<FpsDisplay>();
    auto& pill = b.Child(fps, "Pill");
    Builder::Place(pill, {1, 1}, {-8, -104}, {120, 24});
    auto& pillImage = pill.AddComponent<Engine::Image>();
    pillImage.color = Look::Hex(0x1D3557, 0.85f);
    pillImage.cornerRadius = 12;
    auto fpsLabel = [&](const char* name, float x) {
        auto& go = b.Child(pill, name);
        Builder::Place(go, {0, 0.5f}, {x, 0}, {36, 24});
        return &Builder::Style(go.AddComponent<Engine::Label>(), Look::kSmall, Engine::Color::White(), true);
    };
    fpsDisplay._averageLabel = fpsLabel("Average", 6);
    fpsDisplay._highestLabel = fpsLabel("Highest", 42);
    fpsDisplay._lowestLabel = fpsLabel("Lowest", 78);
    fpsDisplay._fpsColors = {{Look::Hex(0x7CFC8A), 50}, {Engine::Color::Yellow(), 30}, {Look::Hex(0xFF6B6B), 0}};

    return PanelsObjects{&controller, &gate, &battleCaption, &win, &chestRoom, &coinCounter, &shop};
}

}  // namespace App
