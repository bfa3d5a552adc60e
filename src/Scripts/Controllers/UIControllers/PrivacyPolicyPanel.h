#pragma once
// The consent panel: covers the screen at every start until the player accepts the privacy policy. Read shows
// the policy shipped with the game in its own card (or, without one, opens the policy's page in the browser); Accept stores the consent and removes the panel for good; Decline stores
// that none was given and quits the application, so the game is never played without consent.
//
// The decision is taken when the panel wakes: with "IsPrivacyPolicyAccept" stored and not 0 the panel's object
// is destroyed at once. A value of another type (a damaged store) counts as no consent: the panel asks again.

#include <string>
#include <string_view>

#include "Engine/Component.h"

namespace Engine {
class Button;
class Canvas;
class IApplication;
class IPreferenceStore;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

class PrivacyPolicyPanel : public Engine::Component {
public:
    // Authored
    Engine::Canvas* _selfCanvas = nullptr;
    Engine::Button* _acceptPPButton = nullptr;
    Engine::Button* _readPPButton = nullptr;
    Engine::Button* _declinePPButton = nullptr;
    Engine::Canvas* _policyCanvas = nullptr;     // the policy's card, shown by Read; closed by its own button
    Engine::Button* _closePolicyButton = nullptr;
    std::string _privacyPolicyURL;  // the policy's page (a setting)
    // Platform services (not owned; they outlive the scene).
    Engine::IPreferenceStore* _preferences = nullptr;
    Engine::IApplication* _application = nullptr;

    static constexpr std::string_view _privacyPolicyKey = "IsPrivacyPolicyAccept";  // integer: 1 accepted, 0 not yet

    void Awake() override;
    void OnDestroy() override;

private:
    void OnAcceptClicked();
    void OnReadClicked();
    void OnDeclineClicked();
};

}  // namespace Assets::Scripts::Controllers
