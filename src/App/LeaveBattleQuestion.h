#pragma once
// The question before a battle is left from its middle: "Leave the battle?" with Continue and Menu. Escape
// asks it in a round or in the lobby (when nothing else lies over them), and so do the Menu buttons of the
// lose and win panels between rounds. Continue (or Escape again) closes it; Menu closes it and leaves the
// way the asking screen leaves.

#include <functional>
#include <vector>

#include "Engine/Component.h"

namespace Engine {
class Button;
class Canvas;
}  // namespace Engine

namespace Assets::Scripts::Controllers {
class BaseUIPanelController;
class UIController;
}  // namespace Assets::Scripts::Controllers

namespace App {

class LeaveBattleQuestion final : public Engine::Component {
public:
    // Authored
    Engine::Canvas* canvas = nullptr;
    Engine::Button* continueButton = nullptr;
    Engine::Button* menuButton = nullptr;
    Assets::Scripts::Controllers::UIController* ui = nullptr;
    // A button whose panel's own handler leaves the battle at once: from Start on, the button asks first and
    // `leave` runs only on Menu.
    struct Guarded {
        Engine::Button* button = nullptr;
        Engine::Component* panel = nullptr;  // the owner of the handler that is replaced
        std::function<void()> leave;
    };
    std::vector<Guarded> guarded;
    // Orders of the canvases that, shown, lie over a round or the lobby and keep Escape for themselves.
    int coveringFrom = 0, coveringBelow = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Ask(std::function<void()> leave);
    [[nodiscard]] bool IsShown() const;

private:
    void Close();
    // How the screen in front leaves, or none when Escape is not for this question now.
    [[nodiscard]] std::function<void()> LeaveOfScreenInFront() const;

    std::function<void()> leave_;
    bool closedThisFrame_ = false;
};

}  // namespace App
