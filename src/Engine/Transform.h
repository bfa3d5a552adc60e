#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy. Every object has exactly
// one, created with it. Children are kept in sibling order; the scene owns the objects themselves.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class Transform final : public Component {
public:
    // Local space (relative to the parent).
    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { localRotation_ = Quaternion::Euler(deg); }

    // World space.
    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(Quaternion world);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::Up(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::Right(); }
    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::Forward(); }

    // Turns the object so that forward points at the target, keeping up as close to worldUp as it can.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.position(), worldUp); }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

    // Hierarchy.
    [[nodiscard]] Transform* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: the scene root) as its last child. With worldPositionStays
    // the world position, rotation and scale are kept. Parenting under one's own descendant is refused.
    // Activation follows the new parent at once (OnEnable/OnDisable run inside the call).
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;  // true for itself too

private:
    friend class Scene;
    std::vector<Transform*>& Siblings() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Engine
