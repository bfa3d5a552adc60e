/*
 * Builds a scene by hand and wires its components directly through their fields, so a test can
 * drive a board from cloud text to row labels. The constructor links the manager to the fake
 * cloud, the panel to the manager, and the UI controller to its three panels. A test then calls
 * StartSignedIn or Load, both of which step frames through Settle, and reads the outcome through
 * the Row helpers. Nothing is loaded until one of those calls is made.
 */
#pragma once
// The online leaderboard in a small scene: the economy's data manager, the scriptable cloud service, the
// cloud manager and the leaderboard panel with its hundred rows, and a UI controller with the two panels
// that open the leaderboard.

#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Cloud/FakeCloudService.h"
#include "Engine/Platform/Application.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/EconomyFixture.h"
#include "Scripts/Managers/CloudManager.h"

namespace LeaderboardTest {

using namespace EconomyTest;
namespace Controllers = Assets::Scripts::Controllers;

inline constexpr float kRowHeight = 56;
inline constexpr Engine::Color kEven{1, 1, 1, 1};
inline constexpr Engine::Color kUneven{0.8f, 0.9f, 1, 1};
// Differs from both stripe colours, so a row whose background was never set can be told from one
// that was.
inline constexpr Engine::Color kUntouched{0.1f, 0.2f, 0.3f, 1};
inline const Engine::Sprite kUserSprite{"player_row", {800, 56}};

// A board in the read form, in the given order.
inline std::string Board(std::initializer_list<std::pair<std::string, double>> records) {
    // Starting from an explicit object makes an empty list dump as {} instead of null.
    nlohmann::ordered_json board = nlohmann::ordered_json::object();
    // The ordered type keeps insertion order, where plain json would sort by uid. {"b", 3.5}
    // becomes "b":{"Name":"Nb","TypeSpeed":3.5}. A repeated uid keeps its first place but takes
    // the later speed.
    for (const auto& [uid, speed] : records) board[uid] = {{"Name", "N" + uid}, {"TypeSpeed", speed}};
    return board.dump();
}

struct Leaderboard : Economy {
    Leaderboard() : cloud(scene().mainThread()) {
        auto& go = scene().CreateObject("Cloud");
        manager = &go.AddComponent<Managers::CloudManager>();
        manager->_dataManager = data;
        manager->_cloudService = &cloud;

        auto& ui = scene().CreateObject("UI");
        mainPanel = &Panel<Controllers::BaseUIPanelController>(ui, Enum::PanelTypeEnum::Main, true);
        results = &Panel<Controllers::BaseUIPanelController>(ui, Enum::PanelTypeEnum::Results, false);
        panel = &Panel<Controllers::LeaderboardUIController>(ui, Enum::PanelTypeEnum::Leaderboard, false);
        panel->_dataManager = data;
        panel->_cloudManager = manager;
        panel->_application = &application;
        panel->_evenBackColor = kEven;
        panel->_unevenBackColor = kUneven;
        panel->_userInTopSprite = kUserSprite;
        panel->_userTypeSpeedText = &scene().CreateObject("UserSpeed", &panel->transform()).AddComponent<Engine::Label>();
        // The line is the label's own object, so deactivating it hides the text as well.
        panel->_userTypeSpeedLine = &panel->_userTypeSpeedText->gameObject();
        auto& content = scene().CreateObject("Content", &panel->transform());
        panel->_content = &content.AddComponent<Engine::RectTransform>();
        for (int i = 0; i < 100; ++i) {
            auto& row = scene().CreateObject("Row" + std::to_string(i), &content.transform());
            auto& rect = row.AddComponent<Engine::RectTransform>();
            rect.sizeDelta = {800, kRowHeight};
            // The first row doubles as the cell the panel is given, so the cell's size is 800 by
            // 56 like every row's.
            if (i == 0) panel->_uiItemCell = &rect;
            auto& item = row.AddComponent<Controllers::LeaderboardUIItem>();
            item._backImage = &row.AddComponent<Engine::Image>();
            item._backImage->color = kUntouched;
            item._nameText = &scene().CreateObject("Name", &row.transform()).AddComponent<Engine::Label>();
            item._typeSpeedText = &scene().CreateObject("Speed", &row.transform()).AddComponent<Engine::Label>();
            panel->_leaderBoardItems.push_back(&item);
        }
        controller = &ui.AddComponent<Controllers::UIController>();
        // The panels must exist before this list is filled, which is why the controller is added
        // last and handed back to the leaderboard panel afterwards.
        controller->_uiPanels = {mainPanel, results, panel};
        controller->_startPanel = mainPanel;
        panel->_uiController = controller;
    }

    // T needs _panelCanvas and _panelType fields. The canvas already has its open or closed state
    // when the controller is added.
    template <class T>
    T& Panel(Engine::GameObject& ui, Enum::PanelTypeEnum type, bool open) {
        auto& go = scene().CreateObject(std::string(Enum::NameOf(type)), &ui.transform());
        auto& canvas = go.AddComponent<Engine::Canvas>();
        canvas.SetEnabled(open);
        auto& p = go.AddComponent<T>();
        p._panelCanvas = &canvas;
        p._panelType = type;
        return p;
    }

    // Starts with `passed` battles and steps until the cloud has answered everything.
    void StartSignedIn(int passed = 5) {
        Start();
        // Stored one short because LevelPassed adds the last battle: for 5, the record holds 4
        // first.
        record().PassedBattleCount = passed - 1;
        data->LevelPassed();
        Settle();
    }
    // Steps frames; before each, the board read under way (if any) is finished on its worker thread.
    void Settle(int frames = 4) {
        for (int i = 0; i < frames; ++i) {
            // Waiting before the step keeps the result independent of worker timing. A read begun
            // in the last step is not waited for here.
            panel->BoardReader().WaitUntilIdle();
            driver.Step(1);
        }
    }
    // A board read as the cloud manager hands it over.
    void Load(const std::string& board) {
        // Must be set before the request, which is answered from this text.
        cloud.boardJson = board;
        manager->GetLeaderBoardData();
        Settle();
    }
    // The index is unchecked and must be 0 to 99.
    Controllers::LeaderboardUIItem& Row(int i) { return *panel->_leaderBoardItems[static_cast<std::size_t>(i)]; }
    std::string RowName(int i) { return Row(i)._nameText->text(); }
    std::string RowSpeed(int i) { return Row(i)._typeSpeedText->text(); }

    // The panel and the manager hold the addresses of these two members, so a copied fixture would
    // still point at the original's.
    Engine::FakeApplication application;
    Engine::Cloud::FakeCloudService cloud;
    Managers::CloudManager* manager = nullptr;
    Controllers::BaseUIPanelController* mainPanel = nullptr;
    Controllers::BaseUIPanelController* results = nullptr;
    Controllers::LeaderboardUIController* panel = nullptr;
    Controllers::UIController* controller = nullptr;
};

}  // namespace LeaderboardTest
