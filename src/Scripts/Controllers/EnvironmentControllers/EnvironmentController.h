#pragma once
// The scene controller of a typing mode: shows, hides and resets the mode's scene and names its hero.

#include <vector>

#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/Component.h"
#include "Scripts/Controllers/Markable.h"

namespace Assets::Scripts::Controllers {

class EnvironmentController : public Engine::Component, public Corvel::Interfaces::IResponsible<Markable*> {
public:
    // Shows or hides the scene and resets it for a new round.
    virtual void EnableLevelEnviroment(bool isEnable) = 0;
    // Shows or hides the text objects.
    virtual void EnableText(bool isEnable) = 0;
    // The hero's runner, for the race displays.
    [[nodiscard]] std::vector<Markable*> GetElements() override = 0;
};

}  // namespace Assets::Scripts::Controllers
