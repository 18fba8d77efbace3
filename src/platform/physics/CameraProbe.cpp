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
// How far above the pivot the camera looks from when the way back is too short, and how far
// back from above it: never straight down, where "up" on the screen is undefined and the
// horizon would turn any way at all.
constexpr float kLookFromAbove = 3.0f;
constexpr float kLookFromAboveBack = 1.5f;
constexpr float kHighestLook = 12.0f;
constexpr float kClimbStep = 0.5f;
constexpr float kClearAbove = 1.5f;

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
        const Vec3 flat{direction.x, 0.0f, direction.z};
        const Vec3 back = flat.SqrLength() > 1e-6f ? flat.Normalized() * kLookFromAboveBack : Vec3::Zero();
        // Above the vehicle, however tall: the first height clear of it, and a little more for
        // what is drawn above its body (a helicopter's rotor).
        float clear = kClimbStep;
        while (clear < kHighestLook && (InsideOf(pivot + Vec3::Up() * clear + back, radius, ignore) ||
                                        InsideOf(pivot + Vec3::Up() * clear + back, radius, alsoIgnore))) {
            clear += kClimbStep;
        }
        const float above = MathUtil::Max(kLookFromAbove, clear + kClearAbove);
        return Pull(pivot, pivot + Vec3::Up() * above + back, nullptr, nullptr, radius);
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
