/*
 * Checks how a controller switches between main panels, which replace one another, and pop-ups,
 * which open on top. The fixture makes three panels, gives them to the controller with the main
 * one as its start, connects a recorder to each of the two opened signals and boots. Tests then
 * ask the controller for a panel by type, or raise the request on a panel itself, and compare the
 * panels' open state, the recorded types and the current main panel. The recorders are connected
 * before the boot, so an empty list also shows that starting announces nothing.
 */
#include "Scripts/Controllers/UIControllers/UIController.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/UI/Canvas.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"

namespace {

using Assets::Scripts::Controllers::BaseUIPanelController;
using Assets::Scripts::Controllers::UIController;
using Assets::Scripts::Enum::PanelOpenTypeEnum;
using Assets::Scripts::Enum::PanelTypeEnum;

// Adds nothing to the base, so the tests see the opening and closing that the base class itself
// does.
class PlainPanel : public BaseUIPanelController {};

struct UIControllerTest : ::testing::Test {
    TestSupport::FrameDriver driver;
    UIController* controller = nullptr;
    std::vector<PanelTypeEnum> mainOpened;
    std::vector<PanelTypeEnum> popUpOpened;
    // Kept as members so that the connections made in SetUp are still held while the test body
    // runs.
    Engine::Subscription a, b;

    // Makes a panel whose canvas is already on or off before the boot, as it would be in a
    // laid-out scene. The caller still has to put it in the controller's list.
    BaseUIPanelController& AddPanel(PanelTypeEnum type, PanelOpenTypeEnum openType, bool open = false) {
        auto& go = driver.scene->CreateObject("Panel");
        auto& canvas = go.AddComponent<Engine::Canvas>();
        canvas.SetEnabled(open);
        auto& panel = go.AddComponent<PlainPanel>();
        panel._panelCanvas = &canvas;
        panel._panelType = type;
        panel._panelOpenType = openType;
        return panel;
    }

    void SetUp() override {
        auto& main = AddPanel(PanelTypeEnum::Main, PanelOpenTypeEnum::Main, true);
        auto& lobby = AddPanel(PanelTypeEnum::Lobby, PanelOpenTypeEnum::Main);
        auto& settings = AddPanel(PanelTypeEnum::Settings, PanelOpenTypeEnum::PopUp);
        controller = &driver.scene->CreateObject("UI").AddComponent<UIController>();
        // The order matters to the tests: Panel(0) is Main, Panel(1) is Lobby and Panel(2) is
        // Settings.
        controller->_uiPanels = {&main, &lobby, &settings};
        controller->_startPanel = &main;
        a = controller->MainPanelOpenedAction.Connect([this](PanelTypeEnum t) { mainOpened.push_back(t); });
        b = controller->PopUpPanelOpenedAction.Connect([this](PanelTypeEnum t) { popUpOpened.push_back(t); });
        driver.scene->Boot();
    }

    BaseUIPanelController& Panel(std::size_t i) const { return *controller->_uiPanels[i]; }
};

TEST_F(UIControllerTest, APopUpOpensOverTheMainPanel) {
    controller->OpenPanel(PanelTypeEnum::Settings);
    EXPECT_TRUE(Panel(0).IsOpen());
    EXPECT_TRUE(Panel(2).IsOpen());
    EXPECT_EQ(popUpOpened, std::vector{PanelTypeEnum::Settings});
    EXPECT_TRUE(mainOpened.empty());
    // A pop-up does not take over as the current main panel, so the next main panel still knows
    // which one to close.
    EXPECT_EQ(controller->CurrentMainPanel(), &Panel(0));
}

TEST_F(UIControllerTest, AMainPanelClosesThePreviousMainPanelFirst) {
    controller->OpenPanel(PanelTypeEnum::Lobby);
    EXPECT_FALSE(Panel(0).IsOpen());
    EXPECT_TRUE(Panel(1).IsOpen());
    EXPECT_EQ(mainOpened, std::vector{PanelTypeEnum::Lobby});
    EXPECT_TRUE(popUpOpened.empty());
    EXPECT_EQ(controller->CurrentMainPanel(), &Panel(1));
}

TEST_F(UIControllerTest, OpeningTheCurrentMainPanelClosesAndReopensIt) {
    // Records each call and passes it on to the base. The record is needed because the panel is
    // open before and after, so its state alone cannot tell a reopening from a request that was
    // ignored.
    struct Counting : BaseUIPanelController {
        std::vector<const char*> calls;
        void ClosePanel() override { calls.push_back("close"); BaseUIPanelController::ClosePanel(); }
        void OpenPanel() override { calls.push_back("open"); BaseUIPanelController::OpenPanel(); }
    };
    // A scene of its own, since the fixture's panels do not record their calls.
    TestSupport::FrameDriver d;
    auto& go = d.scene->CreateObject("Main");
    auto& canvas = go.AddComponent<Engine::Canvas>();
    auto& panel = go.AddComponent<Counting>();
    panel._panelCanvas = &canvas;
    panel._panelType = PanelTypeEnum::Main;
    auto& ui = d.scene->CreateObject("UI").AddComponent<UIController>();
    ui._uiPanels = {&panel};
    ui._startPanel = &panel;
    d.scene->Boot();
    ui.OpenPanel(PanelTypeEnum::Main);
    // The list is not cleared after the boot, so exactly two entries also mean that starting
    // called neither method.
    EXPECT_EQ(panel.calls, (std::vector<const char*>{"close", "open"}));
    EXPECT_TRUE(panel.IsOpen());
}

TEST_F(UIControllerTest, ATypeWithoutAPanelIsIgnored) {
    // No panel of type Shop is in the list. Opening it must leave the current main panel alone
    // rather than close it first and then find nothing to show.
    controller->OpenPanel(PanelTypeEnum::Shop);
    controller->ClosePanel(PanelTypeEnum::Shop);
    EXPECT_TRUE(Panel(0).IsOpen());
    EXPECT_TRUE(mainOpened.empty());
    EXPECT_TRUE(popUpOpened.empty());
}

TEST_F(UIControllerTest, APanelsOpenPanelActionReachesTheController) {
    // Raised on the panel, not on the controller: this works because the controller listens to its
    // panels once the scene has booted.
    Panel(0).OpenPanelAction.Raise(PanelTypeEnum::Lobby);
    EXPECT_TRUE(Panel(1).IsOpen());
    EXPECT_FALSE(Panel(0).IsOpen());
    controller->ClosePanel(PanelTypeEnum::Lobby);
    EXPECT_FALSE(Panel(1).IsOpen());
}

}  // namespace
