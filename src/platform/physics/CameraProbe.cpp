#include "platform/physics/CameraProbe.h"

#include <array>

#include "platform/engine/MathUtil.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace varn {

namespace {
constexpr int kCapacity = 16;
// Closer than this to the pivot the camera does not go (it would look from inside the target).
constexpr float kNearest = 0.2f;
// How far above the pivot the camera looks from when the way back is too short.
constexpr float kLookFromAbove = 3.0f;

bool OnObject(const Collider& collider, const SceneObject* object) {
    if (object == nullptr) return false;
    return &collider.Object() == object || collider.GetTransform().IsChildOf(object->GetTransform());
}
}  // namespace

Vec3 CameraProbe::Pull(Vec3 pivot, Vec3 wanted, const SceneObject* ignore, const SceneObject* alsoIgnore,
                       float radius) {
    const Vec3 offset = wanted - pivot;
    const float length = offset.Length();
    if (!(length > kNearest)) return wanted;
    const Vec3 direction = offset / length;
    std::array<RaycastHit, kCapacity> hits{};
    const int count = Physics::SphereCastNonAlloc(pivot, radius, direction, hits.data(), kCapacity, length,
                                                  kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    float nearest = length;
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        if (hit.collider == nullptr || hit.distance <= 0.0f) continue;
        if (OnObject(*hit.collider, ignore) || OnObject(*hit.collider, alsoIgnore)) continue;
        nearest = MathUtil::Min(nearest, hit.distance);
    }
    const Vec3 pulled = nearest >= length ? wanted : pivot + direction * MathUtil::Max(nearest, kNearest);
    // Inside the followed vehicle's own body (a long car backed against a wall, or moved onto
    // the camera): look from above it instead.
    if (InsideOf(pulled, radius, ignore) || InsideOf(pulled, radius, alsoIgnore)) {
        return Pull(pivot, pivot + Vec3::Up() * kLookFromAbove, nullptr, nullptr, radius);
    }
    return pulled;
}

bool CameraProbe::InsideOf(Vec3 point, float radius, const SceneObject* object) {
    if (object == nullptr) return false;
    std::array<Collider*, kCapacity> found{};
    const int count = Physics::OverlapSphereNonAlloc(point, radius, found.data(), kCapacity, kDefaultRaycastLayers,
                                                     QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        const Collider* collider = found[static_cast<std::size_t>(i)];
        if (collider != nullptr && OnObject(*collider, object)) return true;
    }
    return false;
}

}  // namespace varn
