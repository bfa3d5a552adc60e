#pragma once
// Moves the overlay labels (OverlayEntity) that joined it, once per frame after every per-frame step: on a
// screen size change every label jumps to its target, then each label is prepared with the bounds, the camera
// and the settings, scaled by distance when asked, and moved.
//
// The camera is the authored one or, when none is set, the scene's main camera. Entities must sit below the
// manager (they find it among their parents) and leave it when disabled.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Wordloom/Scripts/Overlay/OverlayEntity.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace Wordloom {

class OverlaySettings;

class OverlayManager : public Engine::Component {
public:
    // Authored
    OverlaySettings* _settings = nullptr;
    Engine::RectTransform* _entityBounds = nullptr;
    Engine::Camera* _camera = nullptr;

    void SubscribeEntity(OverlayEntity& entity);
    void UnsubscribeEntity(OverlayEntity& entity);
    [[nodiscard]] OverlaySettings* Settings() const { return _settings; }
    void Settings(OverlaySettings* settings) { _settings = settings; }
    [[nodiscard]] const std::vector<OverlayEntity*>& Entities() const { return _entities; }
    // The authored camera, or the scene's main camera.
    [[nodiscard]] Engine::Camera* UsedCamera() const;

    void LateUpdate() override;

protected:
    // The frame's four steps: screen size check, preparation, distance scaling, movement.
    void UpdateOverlaySystem();

private:
    void ReadBoundsCorners();

    Corners _cornerArray{};
    std::vector<OverlayEntity*> _entities;
    Engine::Vector2 previousResolution;
    bool resolutionSeen_ = false;
};

}  // namespace Wordloom
