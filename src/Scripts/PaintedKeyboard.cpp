/*
 * Drives two independent switches: input announcements enable or disable the canvas, and language
 * changes choose which layout object is active. A language change while the canvas is disabled
 * therefore still decides which layout appears later.
 */
#include "Scripts/PaintedKeyboard.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace Assets::Scripts {

void PaintedKeyboard::RequireUpdate(const Packer& args) {
    if (args.Event == Enum::InputEvent::OnInputSystemOpened)
        EnableKeyboard(args.Sender.InputType == _inputType);
    else if (args.Event == Enum::InputEvent::OnInputSystemClosed)
        EnableKeyboard(false);
}

void PaintedKeyboard::EnableKeyboard(bool isEnable) {
    if (_keyboardCanvas) _keyboardCanvas->SetEnabled(isEnable);
}

void PaintedKeyboard::Awake() {
    if (_localizationManager)
        languageSubscription_ = _localizationManager->LanguageChanged.Connect([this] { OnLanguageChanged(); });
}

void PaintedKeyboard::OnLanguageChanged() {
    using Enum::LanguagesEnum;
    // The manager needs no null check here, because Awake connects this handler only when one is
    // set.
    const LanguagesEnum language = _localizationManager->CurrentLanguage();
    // Any other language leaves the active layout as it was.
    if (language != LanguagesEnum::Russian && language != LanguagesEnum::English) return;
    const bool russian = language == LanguagesEnum::Russian;
    if (_russianKeyboard) _russianKeyboard->SetActive(russian);
    if (_englishKeyboard) _englishKeyboard->SetActive(!russian);
}

}  // namespace Assets::Scripts
