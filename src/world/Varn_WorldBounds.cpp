/*
 * After the other updates of a frame, walks the physics bodies and corrects those found outside
 * the play area. MovedSinceChecked filters out bodies whose transform has not changed, and Keep
 * tests the rest with Contains. Keep then chooses between the nearest street, the surface below
 * and the inset edge or ceiling, and adjusts the velocity to match. The list of checked bodies
 * runs parallel to the physics world's slots.
 */
#include "world/Varn_WorldBounds.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

namespace {
// The most hits one downward ray can return; the fixed size lets SurfaceBelow keep its buffer on
// the stack.
constexpr int kHitCapacity = 16;

// NaN or infinity would spread through the arithmetic in Keep, so such values are replaced before
// they are used.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Describe(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

Ref<Varn_WorldBounds> Varn_WorldBounds::instance;

void Varn_WorldBounds::OnCreate() {
    instance = Ref<Varn_WorldBounds>(this);
    // Room for the open world at its largest, so that a steady frame never grows the list.
    checked_.reserve(1024);
}

bool Varn_WorldBounds::Contains(Vec3 point) const {
    // The limits themselves count as inside: with the defaults, x = 150 and y = -0.5 pass, while x
    // = 150.1 fails.
    return Finite(point) && std::fabs(point.x) <= halfSize && std::fabs(point.z) <= halfSize &&
           point.y >= groundHeight - fallDepth && point.y <= ceiling;
}

void Varn_WorldBounds::LateUpdate() {
    const PhysicsWorld& world = Physics::World();
    const std::size_t count = world.BodyCount();
    // Drops entries beyond the current body count, so a slot that is filled again later starts as
    // new.
    if (checked_.size() > count) checked_.resize(count);
    for (std::size_t slot = 0; slot < count; ++slot) {
        Rigidbody* body = world.BodyAt(slot);
        if (body == nullptr || !MovedSinceChecked(slot, *body)) continue;
        Keep(*body);
        // Read after Keep, whose own writes to the transform can change the version. An earlier
        // value would make a corrected body look moved again next frame.
        checked_[slot].version = body->GetTransform().HierarchyVersion();
    }
}

// A body leaving the world's list hands its slot to the last one, so a slot may hold another
// body than last time: that one is checked as new.
bool Varn_WorldBounds::MovedSinceChecked(std::size_t slot, const Rigidbody& body) {
    if (slot >= checked_.size()) checked_.push_back({});
    Checked& seen = checked_[slot];
    const std::uint64_t version = body.GetTransform().HierarchyVersion();
    // Both must match, because another body in this slot could happen to have the same version
    // number.
    if (seen.body == &body && seen.version == version) return false;
    seen.body = &body;
    return true;
}

bool Varn_WorldBounds::Keep(Rigidbody& body) {
    Transform& transform = body.GetTransform();
    const Vec3 was = transform.Position();
    if (Contains(was)) return false;

    // 150 - 6 gives 144 by default. The lower limit of 0 keeps the clamp range valid when inset is
    // larger than halfSize.
    const float edge = MathUtil::Max(halfSize - inset, 0.0f);
    const bool fell = !Finite(was) || was.y < groundHeight - fallDepth;
    // A position that is not finite cannot be clamped, so the body restarts from the origin at
    // ground height and is treated as fallen.
    Vec3 to = Finite(was) ? was : Vec3{0.0f, groundHeight, 0.0f};
    to.x = MathUtil::Clamp(to.x, -edge, edge);
    to.z = MathUtil::Clamp(to.z, -edge, edge);
    Vec3 velocity = Finite(body.velocity) ? body.velocity : Vec3::Zero();
    // The product is positive only when the body moves away from the centre: at x = 155 a speed of
    // 8 is zeroed, while -8 already leads back and is kept.
    if (std::fabs(was.x) > halfSize && velocity.x * was.x > 0.0f) velocity.x = 0.0f;
    if (std::fabs(was.z) > halfSize && velocity.z * was.z > 0.0f) velocity.z = 0.0f;
    if (to.y > ceiling) {
        to.y = ceiling;
        // Takes away only the climb; a body already falling keeps its speed.
        velocity.y = MathUtil::Min(velocity.y, 0.0f);
    }
    const bool crossedSide = !Finite(was) || std::fabs(was.x) > halfSize || std::fabs(was.z) > halfSize;
    // A hero who only sank through the ground or rose past the ceiling is handled like any other
    // body.
    const bool hero = body.Object().CompareTag("Player") && !streets.empty() && crossedSide;
    // Tested before the fall, so a hero who both crossed a side and sank ends up on a street.
    if (hero) {
        // Set down on the nearest street, at a stand: not in a corner of the world.
        to = SurfaceBelow(NearestStreet(to)) + Vec3{0.0f, setDownHeight, 0.0f};
        velocity = Vec3::Zero();
        body.angularVelocity = Vec3::Zero();
    } else if (fell) {
        to = SurfaceBelow(to) + Vec3{0.0f, setDownHeight, 0.0f};
        // Upright, keeping the heading: a car put back on its wheels, a figure on its feet.
        const Vec3 euler = transform.Rotation().EulerAngles();
        transform.SetRotation(Quat::Euler(0.0f, euler.y, 0.0f));
        velocity = Vec3::Zero();
        body.angularVelocity = Vec3::Zero();
    }
    transform.SetPosition(to);
    // Written once, after every case above has settled the value; a kinematic body's velocity is
    // left alone.
    if (!body.isKinematic) body.velocity = velocity;
    ++broughtBack;
    Log::Warning("'" + body.Object().Name() + "' left the world at " + Describe(was) + " and was brought back to " +
                 Describe(to));
    return true;
}

Vec3 Varn_WorldBounds::NearestStreet(Vec3 point) const {
    Vec3 best = point;
    float bestDistance = MathUtil::kInfinity;
    for (const Street& street : streets) {
        const Vec3 along = street.to - street.from;
        const float length2 = along.x * along.x + along.z * along.z;
        float t = 0.0f;
        // Projects the point onto the street in x and z. For a street from (0, 0) to (100, 0) and
        // a point at (120, 30), t is 1.2, clamped to 1, which gives the end (100, 0). A street of
        // no length keeps t = 0, its start.
        if (length2 > 0.0f)
            t = MathUtil::Clamp(((point.x - street.from.x) * along.x + (point.z - street.from.z) * along.z) / length2,
                                0.0f, 1.0f);
        const Vec3 at{street.from.x + along.x * t, point.y, street.from.z + along.z * t};
        const float dx = at.x - point.x, dz = at.z - point.z;
        const float distance = dx * dx + dz * dz;
        // Squared distances are enough for comparing. On a tie the earlier street stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = at;
        }
    }
    return best;
}

// The top of whatever solid stands under the point (the ground when nothing else does),
// skipping the body being placed.
Vec3 Varn_WorldBounds::SurfaceBelow(Vec3 point) const {
    std::array<RaycastHit, kHitCapacity> hits{};
    // Starts at the ceiling, not at the point, because a fallen body is already under the surface
    // being sought.
    const Vec3 from{point.x, ceiling, point.z};
    const int count =
        Physics::RaycastNonAlloc(from, Vec3::Down(), hits.data(), kHitCapacity, ceiling - groundHeight + fallDepth,
                                 kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    float top = groundHeight;
    float nearest = MathUtil::kInfinity;
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        // Skips anything attached to a rigidbody, so other vehicles and figures do not count as
        // ground either.
        if (hit.collider == nullptr || hit.collider->AttachedRigidbody() != nullptr) continue;
        // Picks the nearest hit itself, so the result does not depend on the order of the buffer.
        if (hit.distance < nearest) {
            nearest = hit.distance;
            top = hit.point.y;
        }
    }
    // A hit slightly below the ground's top is raised to groundHeight.
    return {point.x, MathUtil::Max(top, groundHeight), point.z};
}

VARN_REGISTER(Varn_WorldBounds, Component) {
    type.Instance(&Varn_WorldBounds::instance);
    type.Field("halfSize", &Varn_WorldBounds::halfSize);
    type.Field("inset", &Varn_WorldBounds::inset);
    type.Field("groundHeight", &Varn_WorldBounds::groundHeight);
    type.Field("fallDepth", &Varn_WorldBounds::fallDepth);
    type.Field("ceiling", &Varn_WorldBounds::ceiling);
    type.Field("setDownHeight", &Varn_WorldBounds::setDownHeight);
    type.Field("broughtBack", &Varn_WorldBounds::broughtBack);
}

}  // namespace varn
