/*
 * Computes world poses on demand from the local position, rotation and scale, which are the only
 * pose stored. Reads walk up through the parents recursively, so their cost grows with depth and
 * nothing needs invalidating when a parent moves. World writes go the other way: they convert the
 * value into the parent's space, store it as local and stamp the transform. Hierarchy calls are
 * forwarded to the owning scene object, which keeps the parent and child links.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace varn {
namespace {

// A flattened axis (scale 0) has no inverse. Returning 0 maps points on it to local 0 instead of
// spreading infinities or NaN into stored positions.
float SafeInverse(float value) {
    return value != 0.0f ? 1.0f / value : 0.0f;
}

}  // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// Scale, then rotation, then offset, and the parent repeats this on the result. With scale 2, no
// rotation and position (1,0,0), local (3,0,0) becomes (7,0,0) in the parent.
Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 inParent = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
    Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first: (7,0,0) there comes back as
// (7-1)/2 = 3.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Transform* parent = Parent();
    Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    return Vec3::Scale(unrotated, {SafeInverse(localScale_.x), SafeInverse(localScale_.y), SafeInverse(localScale_.z)});
}

Vec3 Transform::TransformVector(const Vec3& local) const {
    return Rotation() * Vec3::Scale(LossyScale(), local);
}

Vec3 Transform::Position() const {
    Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& position) {
    Transform* parent = Parent();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    Touch();
}

Quat Transform::Rotation() const {
    Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the parent's inverse goes on the left. Normalizing keeps
// rounding errors from building up over repeated writes.
void Transform::SetRotation(const Quat& rotation) {
    Transform* parent = Parent();
    localRotation_ = (parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation).Normalized();
    Touch();
}

// Stamps come from one shared count, so any new write exceeds all earlier ones and the maximum
// rises. With own stamp 5 and parent stamp 9 this gives 9.
std::uint64_t Transform::HierarchyVersion() const {
    std::uint64_t latest = version_;
    for (const SceneObject* o = owner_->Parent(); o != nullptr; o = o->Parent()) {
        latest = std::max(latest, o->GetTransform().version_);
    }
    return latest;
}

Vec3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent != nullptr ? Vec3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 direction = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (direction.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::Translate(const Vec3& delta, Space space) {
    // A Self delta is turned by the world rotation but not scaled, so its length stays in world
    // units.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& euler, Space space) {
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * Quat::Euler(euler));
    } else {
        SetRotation(Quat::Euler(euler) * Rotation());
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat turn = Quat::AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    owner_->SetParent(parent != nullptr ? &parent->Object() : nullptr, keepWorldPose);
}

int Transform::ChildCount() const {
    return owner_->ChildCount();
}

Transform* Transform::Child(int index) const {
    SceneObject* child = owner_->Child(index);
    return child != nullptr ? &child->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = owner_->FindChild(path);
    return found != nullptr ? &found->GetTransform() : nullptr;
}

Transform& Transform::Root() const {
    return owner_->Root().GetTransform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return owner_ == ancestor.owner_ || owner_->IsDescendantOf(*ancestor.owner_);
}

int Transform::SiblingIndex() const {
    SceneObject* parent = owner_->Parent();
    const std::vector<SceneObject*>& siblings = parent != nullptr ? parent->Children() : owner_->OwnerEngine().Roots();
    auto it = std::find(siblings.begin(), siblings.end(), owner_);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

// The index counts positions after the object is taken out: in A, B, C, moving A to 2 gives B, C,
// A, and 5 clamps to the same place.
void Transform::SetSiblingIndex(int index) {
    SceneObject* parent = owner_->Parent();
    if (parent == nullptr) return;  // roots keep their creation order
    std::vector<SceneObject*>& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, owner_);
    // Each sibling caches its position, so all are renumbered before the engine's index is told
    // that the order changed.
    for (std::size_t i = 0; i < siblings.size(); ++i) siblings[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
    owner_->engine_->index_.HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    // The child count is one past the last free position; the clamp in SetSiblingIndex brings it
    // back.
    SetSiblingIndex(owner_->Parent() != nullptr ? owner_->Parent()->ChildCount() : 0);
}

}  // namespace varn
