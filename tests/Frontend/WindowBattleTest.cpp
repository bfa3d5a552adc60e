// A whole battle played through the window's own SDL events, as a player at the keyboard would: every due letter
// is a text event in SDL's queue at 6 a second of game time, the panels' buttons are pressed with Return (or the
// chests with the mouse), and the lobby starts by itself. One battle for each mode first, its order one the
// shipped cohorts deal. Drawing needs a display: the "screenshots" test runs this program under xvfb-run.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Frontend/Window.h"
#include "PlayedGame.h"
#include "Screenshots.h"
#include "Scripts/Controllers/UIControllers/BattleWinUIController.h"
#include "Scripts/Controllers/UIControllers/PrivacyPolicyPanel.h"
#include "Scripts/Controllers/UIControllers/ReviewPanel.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Data/SO/CohortLibrarySO.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"
#include "Scripts/ResultRecorder.h"
#include "Scripts/UIElements/Containers/RewardContainers.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"

namespace {

using namespace AppTest::PlayedGameNames;
using AppTest::PlayedGame;
using Enum::PanelTypeEnum;

constexpr float kRate = 6.0f;       // letters a second
constexpr float kPressEvery = 1.0f;  // seconds between a player's presses on a panel

std::string Utf8(char16_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

using TestSupport::PushKey;

void PushText(char16_t c) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    const std::string text = Utf8(c);
    SDL_strlcpy(e.text.text, text.c_str(), sizeof e.text.text);
    Push(e);
}

// A left click at a layout point (y up) of the 1280x720 window.
void PushClick(Engine::Vector2 at) {
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(720 - at.y);
    e.type = SDL_MOUSEBUTTONDOWN;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
}

bool IsOpen(Engine::Scene& scene, PanelTypeEnum type) {
    for (auto* p : scene.FindAll<Controllers::BaseUIPanelController>(true))
        if (p->PanelType() == type && p->IsOpen()) return true;
    return false;
}

bool Shows(const Engine::Button* button) { return button && button->gameObject().activeInHierarchy(); }

// What a player presses on the screen shown; nothing while a round is played or the lobby fills.
void Press(Engine::Scene& scene) {
    if (auto* review = scene.FindFirst<Controllers::ReviewPanel>(true); review && review->IsShown()) return PushKey(SDLK_ESCAPE);
    if (auto* consent = scene.FindFirst<Controllers::PrivacyPolicyPanel>(true); consent && Shows(consent->_acceptPPButton))
        return PushKey(SDLK_RETURN);
    if (IsOpen(scene, PanelTypeEnum::Interstitial)) {
        // The chest room: the keys are spent on the chests in order, then the room is left.
        auto* room = scene.FindFirst<Controllers::BattleWinUIController>(true);
        if (room && Shows(room->_continueButton)) return PushKey(SDLK_RETURN);
        if (room && Shows(room->_skipChestsButton)) return PushKey(SDLK_ESCAPE);
        if (auto* chests = scene.FindFirst<Assets::Scripts::UIElements::ChestRoomUIContainer>(true))
            for (auto* chest : chests->Elements)
                if (chest && chest->Selectable && !chest->Selectable->isOn())
                    return PushClick(chest->gameObject().GetComponent<Engine::RectTransform>()->ScreenCenter());
        return;
    }
    if (IsOpen(scene, PanelTypeEnum::Main) || IsOpen(scene, PanelTypeEnum::Win)) PushKey(SDLK_RETURN);
}

struct Order {
    std::string cohort;
    std::vector<int> modes;
};

// For each authored mode, the first shipped cohort whose battle starts with it.
std::vector<Order> OneOrderStartingWithEachMode() {
    const auto library = Assets::Scripts::Helpers::DataServices::LoadCohortLibrary(std::filesystem::path(TB_ASSETS_DIR) / "Cohorts.json");
    std::vector<Order> orders;
    for (int first = 0; first < 4; ++first)
        for (const auto& cohort : library->Cohorts)
            if (!cohort.Values.empty() && cohort.Values.front() == first) {
                orders.push_back({std::string(Enum::NameOf(cohort.CohortEnum)), cohort.Values});
                break;
            }
    return orders;
}

TEST(Screens, OneBattleStartingWithEachModeIsWonThroughTheWindowsOwnEvents) {
    if (!TestSupport::HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    const std::vector<Order> orders = OneOrderStartingWithEachMode();
    ASSERT_EQ(orders.size(), 4u) << "a shipped cohort starting with each mode";
    const App::GameFlowContent authored = App::LoadGameFlowContent(TB_ASSETS_DIR);
    for (const Order& order : orders) {
        SCOPED_TRACE("cohort " + order.cohort);
        PlayedGame game(order.modes);
        Engine::Scene& scene = game.f.scene();
        Frontend::WindowOptions options;
        options.offscreen = true;
        options.assetsDir = TB_ASSETS_DIR;
        std::string error;
        std::unique_ptr<Frontend::Window> window = Frontend::Window::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
        window->Attach(scene);  // the scene reads the window's keys from here on
        auto* recorder = scene.FindFirst<Assets::Scripts::ResultRecorder>(true);

        std::vector<std::string> strangers;
        std::size_t listed = 0;
        bool results = false;
        float untilKey = 0, untilPress = kPressEvery;
        for (int frame = 0; frame < 60 * 60 * 6 && !results; ++frame) {
            const float step = TestSupport::FrameDriver::kStep;
            const LevelManagerEnum now = game.Playing();
            if (now != LevelManagerEnum::Default) {
                if ((untilKey -= step) <= 0) {
                    untilKey += 1.0f / kRate;
                    const auto& targeted = Wordloom::InputSequenceManager::TargetedSequences();
                    if (!targeted.empty() && !targeted.front()->RemainingText().empty()) PushText(targeted.front()->RemainingText().front());
                }
                for (const std::string& name : game.ActiveRunners())
                    if (!name.starts_with(AppTest::PrefixOf(now))) strangers.push_back(name + " in " + std::string(Enum::NameOf(now)));
            } else if ((untilPress -= step) <= 0) {
                untilPress = kPressEvery;
                Press(scene);
            }
            ASSERT_TRUE(window->PumpEvents());
            game.f.driver.Step();
            window->Present();
            ASSERT_FALSE(IsOpen(scene, PanelTypeEnum::Loose)) << "a round lost at " << kRate << " letters a second";
            if (IsOpen(scene, PanelTypeEnum::Results)) {
                results = true;
                listed = recorder->TypeSpeeds().size();
            }
        }
        window->Detach();
        ASSERT_TRUE(results) << "no results after six minutes of play";
        std::vector<PlayedGame::Result> expected;
        for (int m : order.modes) expected.push_back({authored.modes[static_cast<std::size_t>(m)].state, true});
        EXPECT_EQ(game.results, expected);
        EXPECT_EQ(strangers, std::vector<std::string>{});
        EXPECT_EQ(listed, 4u);
    }
}

}  // namespace
