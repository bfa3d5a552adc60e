#pragma once
// The overlay with a turning spinner shown while a requested rewarded video is still loading. The spinner
// turns at _speed degrees per second of real time, whatever the time scale.

#include "Engine/Component.h"
#include "Engine/Routine.h"

namespace Engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

class LoadingAdsUIController : public Engine::Component {
public:
    // Authored
    Engine::Transform* _loadingImageRect = nullptr;  // the spinner image
    Engine::Canvas* _canvas = nullptr;
    Engine::GameObject* _loadPanel = nullptr;        // the overlay object
    float _speed = 180;                              // degrees per second

    // Shows (true) or hides (false) the overlay; a running spinner is stopped either way.
    void LoadPanelActivate(bool status);
    [[nodiscard]] bool IsSpinning() const;

private:
    Engine::Routine Rotate();

    Engine::RoutineHandle _activeRotator;
};

}  // namespace Assets::Scripts::Controllers
