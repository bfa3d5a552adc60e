/*
 * Two pieces of display code are tested here: the library that finds a cell by its holder, and the
 * lobby panel that starts a game. The library test fills buckets by hand and looks them up by key.
 * The lobby test builds a small scene, wires the controller before Boot, and then follows a start
 * request from the button or a direct call through to the action and the visible inner panel.
 */
#include "Corvel/Legacy/Displayables/DisplayableCell.h"

#include <gtest/gtest.h>

#include "Corvel/Legacy/Displayables/PanelLibrary.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"

namespace {

using Corvel::Displayables::DisplayableCellBucket;
using Corvel::Displayables::DisplayableCellLibrary;
using Corvel::Displayables::DisplayableCellUI;

// A minimal concrete cell: it keeps the number it is given as its maximum and passes the holder on
// to the base, ignoring the image.
struct CountCell : DisplayableCellUI<int, int> {
    int max = 0, progress = 0;
    void SetCell(int number, const Engine::Sprite& /*image*/, int holder) override {
        max = number;
        SetHolder(holder);
    }
    void SetProgress(int n) override { progress = n; }
};

TEST(DisplayableCellLibrary, LooksUpTheFirstCellOfAHolder) {
    CountCell first, second;
    DisplayableCellLibrary<int, CountCell, int> library;
    EXPECT_TRUE(library.Content().empty());
    EXPECT_EQ(library.Item(7), nullptr);

    DisplayableCellBucket<int, CountCell, int> fresh;
    EXPECT_EQ(fresh.Cell, nullptr);
    EXPECT_EQ(fresh.Key(), 0);

    // Both buckets get key 7, so the library accepts duplicate keys, and the lookup below must
    // return the one added first.
    for (CountCell* cell : {&first, &second}) {
        DisplayableCellBucket<int, CountCell, int> bucket;
        bucket.SetKey(7);
        bucket.Cell = cell;
        library.Content().push_back(bucket);
    }
    // The pointer is dereferenced on the next line, so a failed lookup has to stop the test here.
    ASSERT_NE(library.Item(7), nullptr);
    EXPECT_EQ(library.Item(7)->Cell, &first);
    EXPECT_FALSE(library.Has(8));
}

TEST(LobbyUIPanelController, StartShowsThePreparingPanelAndStartsTheGame) {
    using Assets::Scripts::Controllers::LobbyPanelBucket;
    using Assets::Scripts::Controllers::LobbyUIPanelController;
    using Assets::Scripts::Enum::LobbyPanelType;
    TestSupport::FrameDriver driver;
    auto& scene = *driver.scene;
    auto& go = scene.CreateObject("Lobby");
    auto& canvas = go.AddComponent<Engine::Canvas>();
    auto& button = scene.CreateObject("Start", &go.transform()).AddComponent<Engine::Button>();
    auto& preparing = scene.CreateObject("Preparing", &go.transform());
    auto& start = scene.CreateObject("StartGame", &go.transform());
    auto& panel = go.AddComponent<LobbyUIPanelController>();
    panel._panelCanvas = &canvas;
    panel._startGameButton = &button;
    for (auto [type, object] : {std::pair{LobbyPanelType::Preparing, &preparing}, std::pair{LobbyPanelType::StartGame, &start}}) {
        LobbyPanelBucket bucket;
        bucket.SetKey(type);
        bucket.Panel = object;
        panel._panelLibrary.Content().push_back(bucket);
    }
    int started = 0;
    // The handler runs inside the click, since the count is checked right after it. That makes it
    // the place to observe that the panel has already closed.
    auto sub = panel.StartGameAction.Connect([&] {
        ++started;
        EXPECT_FALSE(panel.IsOpen());  // closed before the round is asked for
    });
    scene.Boot();

    // Opening one inner panel hides the other, which gives the click a visible state to reverse.
    panel.OpenInnerPanel(LobbyPanelType::StartGame);
    EXPECT_FALSE(preparing.activeSelf());
    EXPECT_TRUE(start.activeSelf());

    ASSERT_TRUE(button.Click());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(preparing.activeSelf());
    EXPECT_FALSE(start.activeSelf());

    // The lobby simulator starts the round through the same handler, without a click.
    panel.OpenPanel();
    // The first start left Preparing showing. Without going back to StartGame, the final two
    // checks would pass even if the handler switched nothing.
    panel.OpenInnerPanel(LobbyPanelType::StartGame);
    panel.StartGameOnClick();
    EXPECT_EQ(started, 2);
    EXPECT_TRUE(preparing.activeSelf());
    EXPECT_FALSE(start.activeSelf());
}

}  // namespace
