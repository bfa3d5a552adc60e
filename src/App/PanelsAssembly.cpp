#include "App/PanelsAssembly.h"

#include <string>
#include <string_view>
#include <utility>

#include "App/EconomyAssembly.h"
#include "App/GameServices.h"
#include "App/LocalizedLabels.h"
#include "App/ServicesAssembly.h"
#include "App/ServicesTexts.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Controllers/UIControllers/BattleWinUIController.h"
#include "Scripts/Controllers/UIControllers/ButtonLauncher.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Controllers/UIControllers/LoadingAdsUIController.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Scripts/Controllers/UIControllers/SettingsUIPanelController.h"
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

struct Builder {
    Engine::Scene& scene;
    LocalizedLabels* labels = nullptr;

    Engine::GameObject& Child(Engine::GameObject& parent, std::string name) {
        return scene.CreateObject(std::move(name), &parent.transform());
    }
    Engine::Label& Caption(Engine::GameObject& parent, std::string_view key) {
        auto& label = Child(parent, std::string(key)).AddComponent<Engine::Label>();
        labels->labels.emplace_back(&label, key);
        return label;
    }
    Engine::Button& Button(Engine::GameObject& parent, std::string name, std::string_view captionKey) {
        auto& go = Child(parent, std::move(name));
        auto& button = go.AddComponent<Engine::Button>();
        if (!captionKey.empty()) Caption(go, captionKey);
        return button;
    }
    template <class T>
    T& Panel(Engine::GameObject& root, const char* name, PanelTypeEnum type, PanelOpenTypeEnum openType, bool open) {
        auto& go = Child(root, name);
        auto& canvas = go.AddComponent<Engine::Canvas>();
        canvas.SetEnabled(open);
        auto& panel = go.AddComponent<T>();
        panel._panelCanvas = &canvas;
        panel._panelType = type;
        panel._panelOpenType = openType;
        return panel;
    }
};

}  // namespace

PanelsObjects AssemblePanels(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                             const ServicesObjects& serviceObjects) {
    Builder b{scene, serviceObjects.captions};

    // The loading overlay of a rewarded video that is still loading.
    auto& overlayRoot = scene.CreateObject("LoadingAdsCanvas");
    auto& overlayCanvas = overlayRoot.AddComponent<Engine::Canvas>();
    overlayCanvas.sortingOrder = 100;
    overlayCanvas.SetEnabled(false);
    auto& overlay = overlayRoot.AddComponent<Controllers::LoadingAdsUIController>();
    auto& loadPanel = b.Child(overlayRoot, "LoadPanel");
    loadPanel.SetActive(false);
    auto& spinner = b.Child(loadPanel, "Spinner");
    spinner.AddComponent<Engine::Image>().sprite = {"loading_spinner", {96, 96}};
    b.Caption(loadPanel, "Ads.Loading");
    overlay._canvas = &overlayCanvas;
    overlay._loadPanel = &loadPanel;
    overlay._loadingImageRect = &spinner.transform();
    overlay._speed = 270;
    // Shown by the advertising manager while a rewarded video is still loading.
    serviceObjects.ads->_loadingAdsUIController = &overlay;

    // --- Panels ------------------------------------------------------------------------------------------
    auto& ui = scene.CreateObject("UI");
    auto& gate = ui.AddComponent<Controllers::ButtonLauncher>();
    gate._dataManager = economy.dataManager;

    auto& mainPanel = b.Panel<Controllers::MainUIPanelController>(ui, "MainPanel", PanelTypeEnum::Main, PanelOpenTypeEnum::Main, true);
    auto& m = mainPanel.gameObject();
    mainPanel._prepareGameButton = &b.Button(m, "Play", "MainScreen.Play");
    mainPanel._shopOpenButton = &b.Button(m, "Heroes", "MainScreen.Heroes");
    mainPanel._settingsOpenButton = &b.Button(m, "Settings", "MainScreen.Settings");
    mainPanel._openStoreButton = &b.Button(m, "Store", "MainScreen.Store");
    mainPanel._openStoreFromCoinsButton = &b.Button(m, "Coins", "");
    mainPanel._openLeaderboardButton = &b.Button(m, "Leaderboard", "MainScreen.Leaderboard");
    auto& popUp = b.Child(m, "LeaderboardPopUp");
    b.Caption(popUp, "MainScreen.LeaderboardLocked");
    mainPanel._closeLeaderboardPopUpButton = &b.Button(popUp, "Close", "MainScreen.LeaderboardLockedClose");
    popUp.SetActive(false);
    mainPanel._leaderboardPopUp = &popUp;
    mainPanel._buttonLauncher = &gate;
    // The number of the battle about to be played; the main menu state writes it.
    auto& battleCaption = b.Child(m, "BattleCaption").AddComponent<Engine::Label>();
    gate._buttonImageForEnable = &b.Child(mainPanel._openLeaderboardButton->gameObject(), "Icon").AddComponent<Engine::Image>();
    gate._enabledSprite = {"leaderboard_open", {64, 64}};
    gate._disabledSprite = {"leaderboard_locked", {64, 64}};

    auto& lobby = b.Panel<Controllers::LobbyUIPanelController>(ui, "LobbyPanel", PanelTypeEnum::Lobby, PanelOpenTypeEnum::Main, false);
    for (auto [type, key] : {std::pair{Enum::LobbyPanelType::Preparing, "LobbyScreen.Searching"},
                             std::pair{Enum::LobbyPanelType::StartGame, "LobbyScreen.Start"}}) {
        auto& inner = b.Child(lobby.gameObject(), key);
        Controllers::LobbyPanelBucket bucket;
        bucket.SetKey(type);
        bucket.Panel = &inner;
        lobby._panelLibrary.Content().push_back(bucket);
        if (type == Enum::LobbyPanelType::StartGame) lobby._startGameButton = &b.Button(inner, "Start", key);
        else b.Caption(inner, key);
    }
    lobby.OpenInnerPanel(Enum::LobbyPanelType::Preparing);

    auto& game = b.Panel<Controllers::GameUIPanelController>(ui, "GamePanel", PanelTypeEnum::Game, PanelOpenTypeEnum::Main, false);
    game._keyBoardCanvas = &b.Child(game.gameObject(), "KeyboardCanvas").AddComponent<Engine::Canvas>();

    auto& lose = b.Panel<Controllers::LooseUIPanelController>(ui, "LoosePanel", PanelTypeEnum::Loose, PanelOpenTypeEnum::PopUp, false);
    b.Caption(lose.gameObject(), "LoseScreen.Title");
    lose._nextLevelButton = &b.Button(lose.gameObject(), "Skip", "LoseScreen.Skip");
    lose._menuButton = &b.Button(lose.gameObject(), "Menu", "LoseScreen.Menu");
    lose._menuButton->gameObject().SetActive(false);
    lose._adsManager = serviceObjects.ads;

    auto& results = b.Panel<Controllers::ResultsUIPanelController>(ui, "ResultsPanel", PanelTypeEnum::Results, PanelOpenTypeEnum::Main, false);
    b.Caption(results.gameObject(), "Results.Title");
    results._startBattleButton = &b.Button(results.gameObject(), "NewBattle", "Results.NewBattle");
    results._shopButton = &b.Button(results.gameObject(), "Heroes", "Results.Heroes");
    results._leaderboardButton = &b.Button(results.gameObject(), "Leaderboard", "Results.Leaderboard");
    results._backToMenuButton = &b.Button(results.gameObject(), "Menu", "Results.Menu");
    results._buttonLauncher = &gate;

    auto& settingsPanel = b.Panel<Controllers::SettingsUIPanelController>(ui, "SettingsPanel", PanelTypeEnum::Settings, PanelOpenTypeEnum::PopUp, false);
    auto& s = settingsPanel.gameObject();
    b.Caption(s, "Settings.Title");
    settingsPanel._manager = serviceObjects.settings;
    settingsPanel._localizationManager = serviceObjects.localization;
    settingsPanel._localizationTable = services.localization.get();
    auto toggle = [&](const char* name, std::string_view key) -> Engine::Toggle* {
        auto& go = b.Child(s, name);
        b.Caption(go, key);
        return &go.AddComponent<Engine::Toggle>();
    };
    settingsPanel._soundsToggle = toggle("Sounds", "Settings.Sound");
    settingsPanel._musicToggle = toggle("Music", "Settings.Music");
    settingsPanel._vibrationToggle = toggle("Vibration", "Settings.Vibration");
    settingsPanel._changeLanguageButton = &b.Button(s, "Language", "");
    settingsPanel._languageText = &b.Child(settingsPanel._changeLanguageButton->gameObject(), "LanguageText").AddComponent<Engine::Label>();
    settingsPanel._flagImage = &b.Child(settingsPanel._changeLanguageButton->gameObject(), "Flag").AddComponent<Engine::Image>();
    settingsPanel._russianFlagSprite = {"flag_russian", {96, 64}};
    settingsPanel._englishFlagSprite = {"flag_english", {96, 64}};
    settingsPanel._closeSettingsButton = &b.Button(s, "Close", "Settings.Close");

    // Screens still to be built: a canvas each, so that their states have a panel to open.
    // The win panel and the chest room are filled in by AssembleRewards (RewardsAssembly.cpp).
    auto& win = b.Panel<Controllers::WinUIPanelController>(ui, "WinPanel", PanelTypeEnum::Win, PanelOpenTypeEnum::Main, false);
    auto& chestRoom = b.Panel<Controllers::BattleWinUIController>(ui, "ChestRoomPanel", PanelTypeEnum::Interstitial, PanelOpenTypeEnum::Main, false);
    auto& shop = b.Panel<Controllers::BaseUIPanelController>(ui, "ShopPanel", PanelTypeEnum::Shop, PanelOpenTypeEnum::Main, false);

    auto& controller = ui.AddComponent<Controllers::UIController>();
    controller._uiPanels = {&mainPanel, &lobby, &game, &lose, &results, &settingsPanel, &win, &chestRoom, &shop};
    controller._startPanel = &mainPanel;

    // Developer overlay.
    auto& fps = scene.CreateObject("FpsOverlay");
    fps.AddComponent<Engine::Canvas>().sortingOrder = 200;
    fps.AddComponent<FpsCounter>();
    auto& fpsDisplay = fps.AddComponent<FpsDisplay>();
    fpsDisplay._averageLabel = &b.Child(fps, "Average").AddComponent<Engine::Label>();
    fpsDisplay._highestLabel = &b.Child(fps, "Highest").AddComponent<Engine::Label>();
    fpsDisplay._lowestLabel = &b.Child(fps, "Lowest").AddComponent<Engine::Label>();
    fpsDisplay._fpsColors = {{Engine::Color::Green(), 50}, {Engine::Color::Yellow(), 30}, {Engine::Color::Red(), 0}};

    return PanelsObjects{&controller, &gate, &battleCaption, &win, &chestRoom};
}

}  // namespace App
