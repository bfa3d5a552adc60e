#pragma once
// Keys per second on a dial: each accepted key of the running one-second window swings the arrow out by a
// share of the dial and back; the fill follows the arrow.

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Engine/Tween/TweenRunner.h"
#include "Scripts/Data/InputData.h"
#include "Scripts/Enum/InputEvent.h"

namespace Engine {
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

class SpeedometerViewUI : public Engine::Component {
public:
    // Authored
    Engine::Image* _fillBar = nullptr;
    Engine::Transform* _arrow = nullptr;
    float _maxSpeed = 6;            // scale of the arrow
    float _clickSpeed = 0;          // not read
    float _arrowReactionTime = 1;   // not read
    Engine::Label* _speedText = nullptr;

    // n: keys accepted in the current window.
    void UpdateView(int n);
    void Update() override;

    // The arrow's angle about z as the sweep left it, unwrapped (90 at rest).
    [[nodiscard]] float ArrowAngle() const { return _angle; }

private:
    void Turn(float to, float degreesPerSecond, std::function<void()> then);

    float _speed = 0;
    float _angle = 90;
    Engine::Tween _sweep;
};

class UITypeSpeedometer : public Corvel::DI::InterfaceDependencyInjection<Enum::InputEvent, Data::InputData> {
public:
    // Authored
    SpeedometerViewUI* _view = nullptr;

    void RequireUpdate(const Packer& args) override;
    [[nodiscard]] int ClickCount() const { return _clickCount; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    Engine::Routine ResetWindow();

    int _clickCount = 0;
};

// Reads the navigation rectangle when the input opens and changes nothing.
class SpeedometerScaler : public Corvel::DI::InterfaceDependencyInjection<Enum::InputEvent, float> {
public:
    // Authored
    Engine::RectTransform* _navigationRect = nullptr;

    void RequireUpdate(const Packer& args) override;
};

}  // namespace Assets::Scripts::Controllers
