/*
 * Works out world-space values from local ones by walking up the parent chain on each call;
 * nothing is cached, so a change to an ancestor shows at once in its descendants. The world
 * setters convert into the parent's space and store local values. The hierarchy part edits sibling
 * lists, which are the parent's children_ or, for a root object, the scene's roots_.
 */
#include "Engine/Transform.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"

namespace Engine {
namespace {
// A zero scale has no inverse; answering 0 keeps the division from producing infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then translation; InverseTransformPoint undoes them in the opposite
    // order. At position (10, 0, 0) with scale 2 and no rotation, local (1, 0, 0) becomes (12, 0,
    // 0) in the parent's space.
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 v = localRotation_.Inverse() * (inParent - localPosition_);
    return {SafeDiv(v.x, localScale_.x), SafeDiv(v.y, localScale_.y), SafeDiv(v.z, localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    // Multiplied axis by axis without regard to rotation, so under a turned parent with uneven
    // scale this is only an approximation.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (dir.Length() < 1e-6f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : scene().roots_;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    // Refuses itself as well as descendants; a cycle would make the walks up the chain endless.
    if (parent && parent->IsChildOf(*this)) return false;
    // Read while the old parent chain still applies.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // Siblings() follows parent_, so the removal has to come before the assignment and the
    // insertion after it.
    std::erase(Siblings(), this);
    parent_ = parent;
    Siblings().push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    }
    // Under a dying parent the object dies with it, as if it had been there when Destroy was asked.
    if (parent_ && parent_->gameObject().IsDestroyed()) scene().MarkDestroyed(gameObject());
    scene().RefreshActivation(gameObject());
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& s = Siblings();
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& s = Siblings();
    std::erase(s, this);
    // Clamped after the removal, so the index is the final place: in A B C, moving A to 2 gives B
    // C A.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    auto& s = Siblings();
    std::erase(s, this);
    s.push_back(this);
}

}  // namespace Engine
