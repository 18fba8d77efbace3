#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"

namespace varn {

class SceneObject;

enum class Space { World, Self };

// The pose of a scene object relative to its parent. Y is up, +z forward, +x right
// (left-handed); Euler angles are degrees applied z, then x, then y. The hierarchy
// itself lives on the scene object; these are conveniences over it.
//
// Every write (and every change of parent) stamps the transform with a new number from one
// process-wide count, so that a reader such as the physics sync can tell whether anything
// moved since it last looked without reading and comparing poses.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& position) {
        localPosition_ = position;
        Touch();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& rotation) {
        localRotation_ = rotation.Normalized();
        Touch();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& scale) {
        localScale_ = scale;
        Touch();
    }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& euler) { SetLocalRotation(Quat::Euler(euler)); }

    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& euler) { SetRotation(Quat::Euler(euler)); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    void SetForward(const Vec3& forward) { SetRotation(Quat::LookRotation(forward)); }

    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3::Up());
    void LookAt(const Transform& target, const Vec3& worldUp = Vec3::Up()) { LookAt(target.Position(), worldUp); }
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& euler, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return Rotation().Inverse() * world; }
    Vec3 TransformVector(const Vec3& local) const;

    // Hierarchy shortcuts (see SceneObject for the full set).
    Transform* Parent() const;
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform* Child(int index) const;
    // A child by name, or a path of names separated by '/', including inactive objects.
    Transform* Find(std::string_view path) const;
    Transform& Root() const;
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // The stamp of the last write to this transform (0: never written).
    std::uint64_t Version() const { return version_; }
    // The latest stamp of this transform and its parents: it grows whenever the world pose
    // (or lossy scale) may have changed.
    std::uint64_t HierarchyVersion() const;

private:
    friend class SceneObject;
    void Touch() { version_ = ++writes_; }

    static inline std::uint64_t writes_ = 0;
    SceneObject* owner_;
    std::uint64_t version_ = 0;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace varn
