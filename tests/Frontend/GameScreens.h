#pragma once
// The game's screens as the screen tests reach them: the whole game on the shipped assets (or a copy whose battle
// starts with a chosen mode), each screen of the catalogue reached the way a player gets there, and one loop
// that opens each screen at each window size in a game of its own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/GameApp.h"
#include "Frontend/UiTree.h"
#include "Frontend/Viewport.h"
#include "GameFixture.h"
#include "Scripts/Enum/PanelTypeEnum.h"

namespace Engine {
class GameObject;
class Scene;
class Selectable;
}  // namespace Engine

namespace GameScreens {

// "Panel/Child/..." by object names from a root object (or a panel under the UI root); nullptr when missing.
Engine::GameObject* Find(Engine::Scene& scene, const std::string& path);
// Opens a panel through the UI controller, as the game flow does.
void Open(Engine::Scene& scene, Assets::Scripts::Enum::PanelTypeEnum type);
// The mode the game is running, by the panel shown.
bool RaceShowing(Engine::Scene& scene);
// Whether the root object `name` has its canvas shown.
bool PanelShown(Engine::Scene& scene, const char* name);

enum class Language { English, Russian };

// How a game is set up besides its first mode: the language of its texts (the player's choice, stored), and
// the desktop's simulated videos (their card counting down over the screen) instead of the headless fake that
// pays at once.
struct Setup {
    Language language = Language::English;
    bool desktopVideos = false;
};

// The game scene on the shipped assets (or a copy starting with `firstMode`), with user folders of its own.
struct Game : AppTest::GameFixture {
    App::GameFlowObjects flow;

    explicit Game(const char* firstMode = nullptr, bool firstStart = false, Setup setup = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The test harness plays (taps through the menu and the lobby, types at 6 characters a second) for `seconds`.
    void Play(float seconds);
    // The harness plays until `done` holds (checked after each frame), at most `seconds`; whether it came.
    bool PlayUntil(const std::function<bool()>& done, float seconds);
};

// One screen: how to get there from the start, and the labels (object paths) that must show. A race is reached
// by playing: the battle's first mode is set through the game's own data (a copy of the assets whose GameFlow.json
// starts with that mode, cohorts off) and the test harness plays for `playSeconds` of game time.
struct Screen {
    const char* name;
    std::function<void(Engine::Scene&)> open;
    std::vector<std::string> labels;
    const char* firstMode = nullptr;
    float playSeconds = 0;
    bool firstStart = false;  // the privacy policy not yet accepted
    // False for a state forced for its picture that the crawler meets the way a player does instead: the video's
    // loading overlay (a video asked for before it is ready), which the game leaves only by itself, and the
    // cloud's offer (in the shop the menu's Heroes opens).
    bool crawled = true;
};

// Every screen of the game the tests reach directly (more are reached from these by their controls).
const std::vector<Screen>& Screens();

struct Size {
    int w, h;
};
inline constexpr Size kSizes[] = {{1280, 720}, {800, 600}};

std::string Where(const Screen& s, Size size);

// A game of its own laid out for a window of `size`, brought to `screen`: played to (a round), then opened.
// Whether a round the screen needs is showing goes to `reached`.
std::unique_ptr<Game> Reach(const Screen& screen, Size size, Setup setup = {}, bool* reached = nullptr);

// What a check of one screen gets: the game brought there, the screen, the size and its layout.
struct ReachedScreen {
    Game& game;
    const Screen& screen;
    Size size;
    Frontend::Viewport viewport;
    std::string where;
};

// The objects of the shown canvases in drawing order, bottom first, as the window draws and hit-tests them.
std::vector<Frontend::UiNode> DrawnNodes(Engine::Scene& scene);
// Whether something drawn after nodes[i] lies over the whole of `area` and hides it on purpose: a pop-up's veil,
// or (with `opaqueFills`) an opaque plain fill such as a card.
bool HiddenAbove(const std::vector<Frontend::UiNode>& nodes, std::size_t i, const Frontend::UiRect& area, bool opaqueFills);
// The controls a player can use on the screen: enabled and interactable, their centre on the screen and in view
// of their scroll area, and not under a pop-up's veil. In drawing order.
std::vector<Engine::Selectable*> UsableControls(Engine::Scene& scene, Engine::Vector2 logicalSize);

// Runs `check` on every screen at every size, each in a game of its own (a screen whose round did not come is
// a failure and is not checked).
void ForEachScreenAtEachSize(const std::function<void(ReachedScreen&)>& check, Setup setup = {});

}  // namespace GameScreens
