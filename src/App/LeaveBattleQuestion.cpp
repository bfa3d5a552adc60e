/*
 * Holds a battle still while the player decides whether to leave it, and runs the way out only
 * once that is confirmed. A request comes from Escape in Update or from a guarded button, and Ask
 * stores its function, shows the canvas and pauses. Both answers go through Close, which drops the
 * function, hides the canvas and resumes. The paused_ flag pairs the two halves, so the time scale
 * and input source are saved once and put back once.
 */
#include "App/LeaveBattleQuestion.h"

#include <utility>

#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/ResultRecorder.h"

namespace App {

using Assets::Scripts::Controllers::BaseUIPanelController;
using Assets::Scripts::Enum::LevelManagerEnum;
using Assets::Scripts::Enum::PanelOpenTypeEnum;
using Assets::Scripts::Enum::PanelTypeEnum;

void LeaveBattleQuestion::Awake() {
    if (continueButton) continueButton->onClick.AddListener(this, [this] { Close(); });
    if (menuButton)
        menuButton->onClick.AddListener(this, [this] {
            // Close empties leave_, so the function is moved out first. It runs last, when the
            // time scale and the input source are already restored.
            std::function<void()> leave = std::move(leave_);
            Close();
            if (leave) leave();
        });
}

void LeaveBattleQuestion::Start() {
    for (const Guarded& g : guarded) {
        if (!g.button) continue;
        // This takes off only listeners the panel has added by now; one it added later would leave
        // the battle without waiting for the answer.
        g.button->onClick.RemoveListeners(g.panel);
        g.button->onClick.AddListener(this, [this, leave = g.leave] { Ask(leave); });
    }
}

void LeaveBattleQuestion::OnDestroy() {
    // Destroyed while open, the question would otherwise leave the time scale at 0 and the scene's
    // input pointing at withoutTyping_, a member that dies with it.
    Resume();
    for (Engine::Button* button : {continueButton, menuButton})
        if (button) button->onClick.RemoveListeners(this);
    for (const Guarded& g : guarded)
        if (g.button) g.button->onClick.RemoveListeners(this);
}

bool LeaveBattleQuestion::IsShown() const { return canvas && canvas->enabled(); }

void LeaveBattleQuestion::Ask(std::function<void()> leave) {
    leave_ = std::move(leave);
    if (canvas) canvas->SetEnabled(true);
    Pause();
}

void LeaveBattleQuestion::Close() {
    leave_ = nullptr;
    closedThisFrame_ = true;
    if (canvas) canvas->SetEnabled(false);
    Resume();
}

void LeaveBattleQuestion::Pause() {
    // A second Ask while open only replaces leave_. Pausing twice would save 0 over a scale of 1,
    // so the game would stay stopped, and would make withoutTyping_ its own inner source, polling
    // itself without end.
    if (paused_) return;
    paused_ = true;
    Engine::Time& time = scene().time();
    timeScale_ = time.TimeScale();
    time.SetTimeScale(0);
    if (recorder) recorder->PauseClock();
    Engine::Input& input = scene().input();
    withoutTyping_.inner = input.Source();
    input.SetSource(&withoutTyping_);
}

void LeaveBattleQuestion::Resume() {
    if (!paused_) return;
    paused_ = false;
    scene().time().SetTimeScale(timeScale_);
    if (recorder) recorder->ResumeClock();
    // Unless the input was handed to another source meanwhile, the keyboard types again.
    Engine::Input& input = scene().input();
    if (input.Source() == &withoutTyping_) input.SetSource(withoutTyping_.inner);
    withoutTyping_.inner = nullptr;
}

Engine::InputSnapshot LeaveBattleQuestion::WithoutTyping::Poll() {
    Engine::InputSnapshot frame;
    PollInto(frame);
    return frame;
}

void LeaveBattleQuestion::WithoutTyping::PollInto(Engine::InputSnapshot& frame) {
    if (inner) inner->PollInto(frame);
    // Cleared after the inner source has filled the frame, which could otherwise put the text
    // back. Escape's bits are left alone, so it can still answer.
    frame.typedText.clear();
    frame.keysHeld.reset(static_cast<unsigned>(Engine::KeyCode::Tab));
    frame.keysDown.reset(static_cast<unsigned>(Engine::KeyCode::Tab));
}

std::function<void()> LeaveBattleQuestion::LeaveOfScreenInFront() const {
    if (!ui) return nullptr;
    BaseUIPanelController* front = ui->CurrentMainPanel();
    if (!front || !front->IsOpen()) return nullptr;
    const PanelTypeEnum type = front->PanelType();
    if (type != PanelTypeEnum::Game && type != PanelTypeEnum::Lobby) return nullptr;
    for (BaseUIPanelController* panel : ui->_uiPanels)
        if (panel && panel->PanelOpenType() == PanelOpenTypeEnum::PopUp && panel->IsOpen()) return nullptr;
    // The range is half-open: with 10 and 20, a shown canvas of order 10 or 19 blocks the question
    // and one of order 20 does not.
    for (Engine::Canvas* other : scene().FindAll<Engine::Canvas>())
        if (other != canvas && other->IsShown() && other->sortingOrder >= coveringFrom && other->sortingOrder < coveringBelow)
            return nullptr;
    // Both functions keep front as a plain pointer, so the panel must live until the question is
    // answered.
    if (type == PanelTypeEnum::Game) return [front] { front->BackToMenuTryAction.Raise(); };
    // The lobby has played no round: back to the menu, as the results' Menu goes.
    return [front] {
        front->ClosePanel();
        front->OpenPanelAction.Raise(PanelTypeEnum::Main);
        front->OpenExtraStateAction.Raise(LevelManagerEnum::MainMenu, true);
    };
}

void LeaveBattleQuestion::Update() {
    // Escape on the question is its Continue, which the key path has pressed before this step: that press
    // must not ask again. A question open already keeps its own Escape.
    const bool closed = std::exchange(closedThisFrame_, false);
    if (closed || IsShown() || !scene().input().GetKeyDown(Engine::KeyCode::Escape)) return;
    if (std::function<void()> leave = LeaveOfScreenInFront()) Ask(std::move(leave));
}

}  // namespace App
