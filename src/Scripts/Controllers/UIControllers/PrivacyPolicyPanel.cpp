/*
 * Decides on waking whether the consent card stays, and connects its buttons to outcomes that meet
 * in one stored integer. Awake reads that integer, Accept and Decline write and save it, and Read
 * leaves it alone.
 */
#include "Scripts/Controllers/UIControllers/PrivacyPolicyPanel.h"

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"

namespace Assets::Scripts::Controllers {

void PrivacyPolicyPanel::Awake() {
    if (_preferences) {
        if (!_preferences->HasKey(_privacyPolicyKey)) {
            // Not saved at once: if this 0 is lost, the next start finds no key and asks just the
            // same.
            _preferences->SetInt(_privacyPolicyKey, 0);
        } else if (_preferences->GetInt(_privacyPolicyKey, 0) != 0) {
            scene().Destroy(gameObject());
            // Returning here keeps an object marked for destruction from gaining button handlers
            // and from showing its canvas.
            return;
        }
    }
    if (_acceptPPButton) _acceptPPButton->onClick.AddListener(this, [this] { OnAcceptClicked(); });
    if (_readPPButton) _readPPButton->onClick.AddListener(this, [this] { OnReadClicked(); });
    if (_declinePPButton) _declinePPButton->onClick.AddListener(this, [this] { OnDeclineClicked(); });
    if (_closePolicyButton)
        _closePolicyButton->onClick.AddListener(this, [this] {
            if (_policyCanvas) _policyCanvas->SetEnabled(false);
        });
    if (_selfCanvas) _selfCanvas->SetEnabled(true);
}

void PrivacyPolicyPanel::OnDestroy() {
    for (Engine::Button* button : {_acceptPPButton, _readPPButton, _declinePPButton, _closePolicyButton})
        if (button) button->onClick.RemoveListeners(this);
}

void PrivacyPolicyPanel::OnAcceptClicked() {
    if (_selfCanvas) _selfCanvas->SetEnabled(false);
    if (_preferences) {
        _preferences->SetInt(_privacyPolicyKey, 1);
        _preferences->Save();  // consent given is kept even if the game ends abruptly
    }
    scene().Destroy(gameObject());
}

void PrivacyPolicyPanel::OnReadClicked() {
    if (_policyCanvas) {
        _policyCanvas->SetEnabled(true);
        return;
    }
    // A missing application and a failed opening end in the same log entry; the consent card stays
    // up either way, still waiting for an answer.
    if (!_application || !_application->OpenUrl(_privacyPolicyURL))
        Engine::Log::Error("PrivacyPolicyPanel: the privacy policy page could not be opened");
}

void PrivacyPolicyPanel::OnDeclineClicked() {
    if (_preferences) {
        _preferences->SetInt(_privacyPolicyKey, 0);
        // Saved before quitting, so the refusal is stored by the time the application ends.
        _preferences->Save();
    }
    if (_application) _application->Quit();
}

}  // namespace Assets::Scripts::Controllers
