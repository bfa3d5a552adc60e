#pragma once
// The question before a battle is left from its middle: "Leave the battle?" with Continue and Menu. Escape
// asks it in a round or in the lobby (when nothing else lies over them), and so do the Menu buttons of the
// lose and win panels between rounds. Continue (or Escape again) closes it; Menu closes it and leaves the
// way the asking screen leaves. While it is open the battle waits: the game's time stands still (the rivals,
// the count-downs, the lobby's filling, the round's clock) and what is typed on the keyboard types nothing.

#include <functional>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Input.h"

namespace Engine {
class Button;
class Canvas;
}  // namespace Engine

namespace Assets::Scripts {
class ResultRecorder;
}  // namespace Assets::Scripts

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
    Assets::Scripts::ResultRecorder* recorder = nullptr;  // its rounds' clock stands still with the game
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
    // The frame's input less what would type: the keys and the pointer still answer the question.
    class WithoutTyping final : public Engine::IInputSource {
    public:
        Engine::IInputSource* inner = nullptr;
        Engine::InputSnapshot Poll() override;
        void PollInto(Engine::InputSnapshot& frame) override;
    };
    void Pause();
    void Resume();
    void Close();
    // How the screen in front leaves, or none when Escape is not for this question now.
    [[nodiscard]] std::function<void()> LeaveOfScreenInFront() const;

    std::function<void()> leave_;
    bool closedThisFrame_ = false;
    bool paused_ = false;
    float timeScale_ = 1;  // the game's time scale before the question stopped it
    WithoutTyping withoutTyping_;
};

}  // namespace App
