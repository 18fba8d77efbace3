/*
 * Looks for a place to set an object down by asking the physics world, holding no state of its own
 * between calls. A spot has to pass three tests in order: it lies inside the world's edge, a ray
 * from high above meets nothing tall and fixed there, and the object's box overlaps nothing solid
 * and no railway. Near tries the wanted spot first and then rings of growing radius, and StepAside
 * writes its answer to the transform. Both physics tests leave out the object itself, so it can be
 * checked against the place where it already stands.
 */
#include "world/VehicleSpot.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/engine/MathUtil.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "world/Varn_WorldBounds.h"

namespace varn {

namespace {

constexpr int kCapacity = 32;
// The box is lifted this much off the ground it stands on, so touching the ground is no clash.
constexpr float kClearance = 0.15f;
// Anything standing higher than this above the ground under a spot is a roof or a building.
constexpr float kOpenGround = 1.0f;
// The ray starts here and runs twice as far, so it covers heights from 300 down to -300.
constexpr float kHigh = 300.0f;
// Kept in rising order, because Near returns the first fit and would otherwise pass over a closer
// ring.
constexpr float kRings[] = {3.0f, 6.0f, 9.0f, 12.0f, 16.0f, 20.0f, 25.0f, 32.0f};
constexpr int kDirections = 12;

struct Space {
    Vec3 center;
    Vec3 half;
};

// The object's solid box (its first non-trigger box collider), else the space of a figure.
Space SpaceOf(const SceneObject& object) {
    std::vector<BoxCollider*> boxes;
    object.GetComponents(boxes);
    for (const BoxCollider* box : boxes) {
        if (!box->isTrigger) return {box->center, box->size * 0.5f};
    }
    // A figure one unit wide and two tall with its feet at the object's origin: centre 1 minus
    // half height 1 gives 0.
    return {{0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.5f}};
}

float GroundHeight() {
    const Varn_WorldBounds* bounds = Varn_WorldBounds::instance.Get();
    return bounds != nullptr ? bounds->groundHeight : 0.0f;
}

bool Inside(Vec3 spot) {
    const Varn_WorldBounds* bounds = Varn_WorldBounds::instance.Get();
    if (bounds == nullptr) return true;
    const float edge = bounds->halfSize - bounds->inset;
    return std::fabs(spot.x) <= edge && std::fabs(spot.z) <= edge;
}

bool Belongs(const Collider& collider, const SceneObject& object) {
    if (&collider.Object() == &object) return true;
    return collider.GetTransform().IsChildOf(object.GetTransform());
}

bool Ignored(const Collider& collider, const SceneObject& object, const SceneObject* replacing) {
    return Belongs(collider, object) || (replacing != nullptr && Belongs(collider, *replacing));
}

// Nothing stands on the ground under the spot but what moves (vehicles, figures): no roof, no
// building, no wall.
bool OpenGroundAt(Vec3 spot, const SceneObject& object, const SceneObject* replacing) {
    std::array<RaycastHit, kCapacity> hits{};
    const int count = Physics::RaycastNonAlloc({spot.x, kHigh, spot.z}, Vec3::Down(), hits.data(), kCapacity,
                                               kHigh * 2.0f, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    const float ground = GroundHeight();
    for (int i = 0; i < count; ++i) {
        const Collider* collider = hits[static_cast<std::size_t>(i)].collider;
        if (collider == nullptr || Ignored(*collider, object, replacing) || collider->AttachedRigidbody() != nullptr)
            continue;
        // With the ground at 0, a kerb hit at 0.3 passes and a roof hit at 4 refuses the spot.
        if (hits[static_cast<std::size_t>(i)].point.y > ground + kOpenGround) return false;
    }
    return true;
}

bool SpaceFreeAt(Vec3 spot, Quat rotation, const SceneObject& object, const SceneObject* replacing) {
    const Space space = SpaceOf(object);
    // From just above the ground under the spot to the box's top.
    const float bottom = MathUtil::Max(spot.y + space.center.y - space.half.y, GroundHeight()) + kClearance;
    const float top = spot.y + space.center.y + space.half.y;
    if (top <= bottom) return true;
    Vec3 centre = spot + rotation * space.center;
    // For the default figure at height 0 on ground 0, bottom is 0.15 and top 2, so the tested box
    // has its centre at 1.075 and a half height of 0.925.
    centre.y = (bottom + top) * 0.5f;
    const Vec3 half{space.half.x, (top - bottom) * 0.5f, space.half.z};
    std::array<Collider*, kCapacity> found{};
    // Unlike the ray, this query collects triggers too, since the railway is known only by its
    // tagged trigger volumes.
    const int count = Physics::OverlapBoxNonAlloc(centre, half, found.data(), kCapacity, rotation,
                                                  kDefaultRaycastLayers, QueryTriggerInteraction::Collide);
    for (int i = 0; i < count; ++i) {
        const Collider* collider = found[static_cast<std::size_t>(i)];
        if (collider == nullptr || Ignored(*collider, object, replacing)) continue;
        if (collider->isTrigger && collider->Object().Tag() != VehicleSpot::kRailwayTag) continue;
        return false;
    }
    return true;
}

}  // namespace

bool VehicleSpot::Fits(const SceneObject& object, Vec3 spot, Quat rotation, const SceneObject* replacing) {
    return Inside(spot) && OpenGroundAt(spot, object, replacing) && SpaceFreeAt(spot, rotation, object, replacing);
}

Vec3 VehicleSpot::Near(const SceneObject& object, Vec3 wanted, Quat rotation, const SceneObject* replacing) {
    if (Fits(object, wanted, rotation, replacing)) return wanted;
    for (const float radius : kRings) {
        for (int d = 0; d < kDirections; ++d) {
            // Direction 0 points along +z and each step turns 30 degrees; direction 3 on the 6
            // unit ring gives an offset of 6 along x.
            const float angle = static_cast<float>(d) * (360.0f / kDirections) * MathUtil::kDeg2Rad;
            const Vec3 spot = wanted + Vec3{std::sin(angle) * radius, 0.0f, std::cos(angle) * radius};
            if (Fits(object, spot, rotation, replacing)) return spot;
        }
    }
    return wanted;
}

void VehicleSpot::StepAside(SceneObject& object, const SceneObject* replacing) {
    Transform& transform = object.GetTransform();
    transform.SetPosition(Near(object, transform.Position(), transform.Rotation(), replacing));
}

}  // namespace varn
