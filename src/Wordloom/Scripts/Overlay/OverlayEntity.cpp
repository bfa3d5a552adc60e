/*
 * Turns a world target into a screen position and moves the label's rectangle there. The manager
 * first hands each label its bounds, camera and settings, which also caches the rectangle's
 * corners and the target point, and then asks for one movement step. That step smooths a virtual
 * position towards the target, adds a separately kept avoidance offset, clamps the sum to the
 * bounds and places the label. Because overlap tests read the cached corners, every label must be
 * prepared before the first one moves.
 */
#include "Wordloom/Scripts/Overlay/OverlayEntity.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Wordloom/Scripts/Overlay/OverlayManager.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"
#include "Wordloom/Scripts/Util/SmoothDamp.h"

namespace Wordloom {

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Corner 0 is the bottom left and corner 2 the top right, so these helpers hold for upright
// rectangles, not rotated ones.
Vector2 Min(const Corners& c) { return {c[0].x, c[0].y}; }
Vector2 Max(const Corners& c) { return {c[2].x, c[2].y}; }
Vector2 Centre(const Corners& c) { return Min(c) + (Max(c) - Min(c)) * 0.5f; }
float SqrLength(Vector2 v) { return v.x * v.x + v.y * v.y; }
Vector2 Normalized(Vector2 v) {
    const float l = v.Length();
    // A zero vector stays zero instead of dividing by zero, so an empty escape gives no push.
    return l > 0 ? v / l : Vector2{};
}

}  // namespace

// --- Position on the screen ------------------------------------------------------------------------------

Vector2 OverlayEntity::Position() const {
    if (!_rect) {
        const Vector3 p = transform().position();
        return {p.x, p.y};
    }
    const Corners c = _rect->GetWorldCorners();
    // The pivot is a fraction of the size: edges at x 100 and 300 with pivot 0.5 give 200.
    return Min(c) + Vector2{(c[2].x - c[0].x) * _rect->pivot.x, (c[2].y - c[0].y) * _rect->pivot.y};
}

// The rectangle moves by the difference between the wanted and the present pivot position, so
// Position() has to be read before anything is moved.
void OverlayEntity::PlaceAt(Vector2 position) {
    if (_rect) _rect->anchoredPosition = _rect->anchoredPosition + (position - Position());
    transform().SetPosition({position.x, position.y, 0});
}

Vector2 OverlayEntity::GetTargetPosition() const {
    const Engine::Transform* target = _target.Get();
    // Without a target or camera the label's own position is the answer, which leaves it where it
    // is.
    if (!target || !_camera) return Position();
    Vector3 p = target->position();
    const Vector3 f = _camera->transform().forward();
    const Vector3 c = _camera->transform().position();
    const float d = Vector3::Dot(f, p - c);
    if (d <= 0) {
        // Level with or behind the camera: keep the sideways offset and bring the point just in front, at a
        // hundredth of its former depth, and never closer than the minimum depth.
        const float depth = std::max(-0.01f * d, kMinimumDepth);
        // The shift replaces depth d by the new depth: d = -5 gives depth 0.05 and a move of 5.05
        // along the forward vector, while d = 0 gives the minimum 0.001.
        p = p + f * (depth - d);
    }
    const Vector3 screen = _camera->WorldToScreenPoint(p);
    return {screen.x, screen.y};
}

// --- Frame steps -----------------------------------------------------------------------------------------

void OverlayEntity::MoveToTargetPosition() {
    // The virtual position jumps too; otherwise the next smoothed step would start from the old
    // place.
    _virtualPosition = GetTargetPosition();
    PlaceAt(_virtualPosition);
}

void OverlayEntity::PrepareForPositionUpdate(const Corners& parentCorners, Engine::Camera* camera,
                                             OverlaySettings* settings) {
    _parentCorners = parentCorners;
    _camera = camera;
    _settings = settings;
    // A snapshot for the whole frame: labels moved earlier in the movement pass are still tested
    // at their old corners, so the overlap result does not depend on the order of the list.
    if (_rect) _cornerArray = _rect->GetWorldCorners();
    // Reads _camera, so it must follow the assignment above.
    _targetPosition = GetTargetPosition();
}

float OverlayEntity::TargetDistanceFromCamera() const {
    const Engine::Transform* target = _target.Get();
    if (!target || !_camera) return 0;
    return Vector3::Distance(_camera->transform().position(), target->position());
}

bool OverlayEntity::RemainWithinBounds() const { return _settings && _settings->_remainWithinBounds; }

void OverlayEntity::UpdateMovement(const std::vector<OverlayEntity*>& movers) {
    if (!_target.Get()) return;
    const float dt = scene().time().DeltaTime();
    const float smoothness = _settings ? _settings->_movementSmoothness : 0;
    if (smoothness > 0) {
        // The speed limit is the remaining distance, so it shrinks on approach: 300 pixels away
        // allows 300, 30 pixels away allows 30.
        const float maxSpeed = (_targetPosition - _virtualPosition).Length();
        _virtualPosition = SmoothDamp(_virtualPosition, _targetPosition, _velocity, smoothness, maxSpeed, dt);
    } else {
        _virtualPosition = _targetPosition;
    }
    UpdateAvoidanceOffset(movers, _targetPosition);
    // The offset and the clamp affect only the placed position, never _virtualPosition, so
    // smoothing goes on undisturbed by pushes and edges.
    Vector2 desired = _virtualPosition + _avoidanceOffset;
    if (RemainWithinBounds()) desired = GetParentRestrictedPosition(desired);
    PlaceAt(desired);
}

void OverlayEntity::UpdateAvoidanceOffset(const std::vector<OverlayEntity*>& movers, Vector2 targetPosition) {
    if (!_settings || _settings->_avoidanceStrength <= 0) {
        _avoidanceOffset = {};
        return;
    }
    const Vector2 escape = CalculateCollisionEscapeOffset(movers);
    const float dt = scene().time().DeltaTime();
    // The push grows only while the label is nearer to its target than the escape vector is long;
    // strength 50 and a frame of 0.02 s add 1 pixel. Otherwise the offset decays, by 2% in such a
    // frame. With no overlap the escape is zero and the strict comparison always picks the decay.
    if (SqrLength(targetPosition - Position()) < SqrLength(escape))
        _desiredAvoidanceOffset = _desiredAvoidanceOffset + Normalized(escape) * (_settings->_avoidanceStrength * dt);
    else
        _desiredAvoidanceOffset = _desiredAvoidanceOffset - _desiredAvoidanceOffset * dt;
    // The applied offset closes this fraction of the gap to the desired one per call, which
    // softens sudden pushes: with 0.02, a gap of 50 pixels shrinks by 1.
    const float k = std::clamp(scene().time().FixedDeltaTime(), 0.0f, 1.0f);
    _avoidanceOffset = _avoidanceOffset + (_desiredAvoidanceOffset - _avoidanceOffset) * k;
}

// Sums one vector per overlapping label, each pointing from the other's centre to this one's, so
// several overlaps add up.
Vector2 OverlayEntity::CalculateCollisionEscapeOffset(const std::vector<OverlayEntity*>& movers) {
    Vector2 escape;
    const Vector2 centre = Centre(_cornerArray);
    const Vector2 boundsCentre = Centre(_parentCorners);
    for (OverlayEntity* other : movers) {
        if (other == this || !other || !Overlaps(_cornerArray, other->_cornerArray)) continue;
        const Vector2 otherCentre = Centre(other->_cornerArray);
        const Vector2 away = centre - otherCentre;
        // Labels with the same centre have no direction between them; a random one separates them.
        escape = escape + (away.Length() > 0 ? away : GetRandomDirection(scene().random()));
        // Of two overlapping labels, the one nearer the bounds' centre is also drawn towards it,
        // leaving the outer side to the other.
        if (RemainWithinBounds() && SqrLength(boundsCentre - centre) < SqrLength(boundsCentre - otherCentre))
            escape = escape + (boundsCentre - centre);
    }
    return escape;
}

Vector2 OverlayEntity::GetParentRestrictedPosition(Vector2 desired) const {
    const Vector2 current = Position();
    // Edge offsets from the pivot. The cached corners and Position() agree here because the label
    // has not yet moved since its preparation.
    const Vector2 low = Min(_cornerArray) - current;
    const Vector2 high = Max(_cornerArray) - current;
    const Vector2 boundsMin = Min(_parentCorners);
    const Vector2 boundsMax = Max(_parentCorners);
    // Below the minimum gives the minimum, else above the maximum gives the maximum: a label larger than
    // the bounds lines up with the left and bottom edges.
    auto axis = [](float want, float lo, float hi, float bMin, float bMax) {
        // With edge offsets of -100 and 100 and bounds 0 to 1920, a wanted 50 becomes 100 and a
        // wanted 1900 becomes 1820.
        if (bMin > lo + want) return bMin - lo;
        if (bMax < hi + want) return bMax - hi;
        return want;
    };
    return {axis(desired.x, low.x, high.x, boundsMin.x, boundsMax.x),
            axis(desired.y, low.y, high.y, boundsMin.y, boundsMax.y)};
}

Vector2 OverlayEntity::GetRandomDirection(Engine::Random& random) {
    // Separate statements fix the order of the two draws, so a given random sequence yields the
    // same direction.
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    return Normalized({x, y});
}

bool OverlayEntity::Overlaps(const Corners& a, const Corners& b) {
    return b[2].x >= a[0].x && b[0].x <= a[2].x && b[2].y >= a[0].y && b[0].y <= a[2].y;
}

// --- Joining the manager ---------------------------------------------------------------------------------

void OverlayEntity::OnEnable() {
    auto* manager = gameObject().GetComponentInParent<OverlayManager>();
    _manager = manager;
    if (manager) manager->SubscribeEntity(*this);
}

void OverlayEntity::OnDisable() {
    // The manager may be gone before its labels, hence the check before leaving it.
    if (auto* manager = _manager.GetUnlessFreed()) manager->UnsubscribeEntity(*this);
    // Cleared so that the next enabling searches the parents afresh.
    _manager = {};
}

}  // namespace Wordloom
