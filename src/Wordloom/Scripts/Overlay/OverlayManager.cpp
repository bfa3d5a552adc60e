/*
 * Keeps the list of joined labels and runs the frame's passes over them from LateUpdate. Each pass
 * finishes for all labels before the next starts, since movement compares a label with the
 * prepared corners of the others. Labels join and leave through the subscribe methods, and their
 * order in the list is the order in which they are handled.
 */
#include "Wordloom/Scripts/Overlay/OverlayManager.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"

namespace Wordloom {

Engine::Camera* OverlayManager::UsedCamera() const { return _camera ? _camera : Engine::Camera::Main(scene()); }

void OverlayManager::SubscribeEntity(OverlayEntity& entity) {
    _entities.push_back(&entity);
    ReadBoundsCorners();
    // Prepared on joining, so the label has a camera before its first frame and can be sent to its
    // target at once.
    entity.PrepareForPositionUpdate(_cornerArray, UsedCamera(), _settings);
}

void OverlayManager::UnsubscribeEntity(OverlayEntity& entity) {
    const auto it = std::find(_entities.begin(), _entities.end(), &entity);
    // Leaving without having joined does nothing.
    if (it != _entities.end()) _entities.erase(it);
}

void OverlayManager::ReadBoundsCorners() {
    // Without a bounds rectangle the corners keep their last values.
    if (_entityBounds) _cornerArray = _entityBounds->GetWorldCorners();
}

void OverlayManager::LateUpdate() { UpdateOverlaySystem(); }

void OverlayManager::UpdateOverlaySystem() {
    Engine::Camera* camera = UsedCamera();

    // 1. A new screen size makes every label jump to its target; the first frame always counts as new.
    const Engine::Vector2 resolution = camera ? camera->screenSize() : Engine::Camera::kDefaultScreenSize;
    if (!resolutionSeen_ || resolution.x != previousResolution.x || resolution.y != previousResolution.y) {
        // Runs before this frame's preparation, so labels project with the camera from their
        // previous one. The copy keeps the loop valid if the list changes meanwhile.
        for (OverlayEntity* entity : std::vector<OverlayEntity*>(_entities)) entity->MoveToTargetPosition();
        previousResolution = resolution;
        resolutionSeen_ = true;
    }

    // 2. Preparation.
    ReadBoundsCorners();
    for (OverlayEntity* entity : _entities) entity->PrepareForPositionUpdate(_cornerArray, camera, _settings);

    // 3. Distance scaling.
    if (_settings && _settings->_useDistanceScaling) {
        const auto& s = _settings->_distanceScaleSettings;
        // Equal distances would divide by zero below; the labels then keep the scale they have.
        if (s._furthestDistance != s._closestDistance) {
            for (OverlayEntity* entity : _entities) {
                if (!entity->Target()) continue;
                // Clamping needs its lower limit first, and the two distances may be set in either
                // order.
                const float t = std::clamp(entity->TargetDistanceFromCamera(), std::min(s._closestDistance, s._furthestDistance),
                                           std::max(s._closestDistance, s._furthestDistance));
                // A line through both settings: with distance 2 at scale 1 and 10 at 0.5, distance
                // 6 gives 0.5 + (-4)(-0.5) / 8 = 0.75.
                const float scale = s._furthestDistanceScale + (t - s._furthestDistance) *
                                                                  (s._furthestDistanceScale - s._closestDistanceScale) /
                                                                  (s._furthestDistance - s._closestDistance);
                entity->transform().SetLocalScale({scale, scale, scale});
            }
        }
    }

    // 4. Movement, each step with a fresh copy of the list.
    for (OverlayEntity* entity : std::vector<OverlayEntity*>(_entities))
        entity->UpdateMovement(std::vector<OverlayEntity*>(_entities));
}

}  // namespace Wordloom
