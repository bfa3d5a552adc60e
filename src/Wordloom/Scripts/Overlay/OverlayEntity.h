#pragma once
// A label that follows the screen position of a world object. It joins the nearest OverlayManager among its
// parents when enabled and leaves it when disabled; the manager moves it once per frame (smoothing towards
// the target, pushing overlapping labels apart, keeping it inside the bounds).
//
// Positions are screen pixels with the origin at the bottom left; the label's position is the pivot of its
// rectangle, and placing the label moves the rectangle (its anchored position). The target is a weak handle:
// once its object is destroyed the label has no target and stays where it is.

#include <array>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"

namespace Engine {
class Camera;
class Random;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Wordloom {

class OverlayManager;
class OverlaySettings;

using Corners = std::array<Engine::Vector3, 4>;  // bottom left, top left, top right, bottom right

class OverlayEntity : public Engine::Component {
public:
    // Authored
    Engine::RectTransform* _rect = nullptr;

    [[nodiscard]] Engine::Transform* Target() const { return _target.Get(); }
    void Target(Engine::Transform* target) { _target = target; }
    [[nodiscard]] const Corners& CornerArray() const { return _cornerArray; }

    // Jumps to the target's screen position, without avoidance or clamping.
    void MoveToTargetPosition();
    // Takes this frame's bounds, camera and settings, reads the rectangle and the target's screen position.
    void PrepareForPositionUpdate(const Corners& parentCorners, Engine::Camera* camera, OverlaySettings* settings);
    // World distance between the camera and the target; 0 when either is missing.
    [[nodiscard]] float TargetDistanceFromCamera() const;
    // One movement step; `movers` holds every entity of the manager (this one too).
    void UpdateMovement(const std::vector<OverlayEntity*>& movers);

    // The label's position now (its rectangle's pivot on the screen).
    [[nodiscard]] Engine::Vector2 Position() const;
    [[nodiscard]] Engine::Vector2 VirtualPosition() const { return _virtualPosition; }
    [[nodiscard]] Engine::Vector2 AvoidanceOffset() const { return _avoidanceOffset; }

    // A random unit direction (x, then y, each uniform in -1..1, normalised), from `random`.
    [[nodiscard]] static Engine::Vector2 GetRandomDirection(Engine::Random& random);
    // Inclusive: touching rectangles overlap.
    [[nodiscard]] static bool Overlaps(const Corners& a, const Corners& b);

    // Targets level with the camera are brought this far in front of it (world units), so the projection
    // never divides by zero.
    static constexpr float kMinimumDepth = 1e-3f;

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] Engine::Vector2 GetTargetPosition() const;
    void PlaceAt(Engine::Vector2 position);
    void UpdateAvoidanceOffset(const std::vector<OverlayEntity*>& movers, Engine::Vector2 targetPosition);
    [[nodiscard]] Engine::Vector2 CalculateCollisionEscapeOffset(const std::vector<OverlayEntity*>& movers);
    [[nodiscard]] Engine::Vector2 GetParentRestrictedPosition(Engine::Vector2 desired) const;
    [[nodiscard]] bool RemainWithinBounds() const;

    Engine::Ref<Engine::Transform> _target;
    Engine::Camera* _camera = nullptr;
    Engine::Ref<OverlayManager> _manager;
    Engine::Vector2 _avoidanceOffset;
    Engine::Vector2 _desiredAvoidanceOffset;
    Corners _parentCorners{};
    Corners _cornerArray{};
    OverlaySettings* _settings = nullptr;
    Engine::Vector2 _targetPosition;
    Engine::Vector2 _velocity;
    Engine::Vector2 _virtualPosition;
};

}  // namespace Wordloom
