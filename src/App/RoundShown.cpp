/*
 * Shows a round's objects from its setup until it ends, and picks the count-down label's font size
 * each frame from the text it then holds.
 */
#include "App/RoundShown.h"

#include <cctype>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/UI/Label.h"

namespace App {

using Assets::Scripts::Enum::LevelManagerEvents;

void RoundShown::Awake() {
    Show(false);  // nothing of a round before it is set up
}

void RoundShown::RequireUpdate(const Packer& args) {
    switch (args.Event) {
        case LevelManagerEvents::OnSetupStateLoaded:
            // An empty Markables also hides what an earlier round left shown.
            Show(!_onlyWithRacers || !args.Markables.empty());
            return;
        case LevelManagerEvents::OnPlayerFinishedRound:
        case LevelManagerEvents::OnPlayerFinishedBattle:
        case LevelManagerEvents::OnFailStateLoaded:
        case LevelManagerEvents::OnCloseStateLoaded:
            Show(false);
            return;
        default:
            return;
    }
}

void RoundShown::Show(bool shown) {
    for (Engine::GameObject* object : _objects)
        if (object) object->SetActive(shown);
}

void CountdownLook::LateUpdate() {
    if (!_label) return;
    const std::string& text = _label->text();
    // "3" and "10" count as digits, "100" and "Go" do not; the cast keeps isdigit defined for
    // bytes above 127.
    const bool digits = !text.empty() && text.size() <= 2 && std::isdigit(static_cast<unsigned char>(text.front()));
    _label->fontSize = digits ? _digitSize : _textSize;
}

}  // namespace App
