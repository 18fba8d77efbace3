#pragma once

#include <array>

#include "platform/engine/Vec3.h"

namespace varn {

class Collider;
class Rigidbody;
class SceneObject;

// One point where two colliders touch, as seen by the receiving component: the point lies on
// the other collider's surface and the normal points from the other collider towards this one.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0.0f;  // negative while the colliders overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives. Every pointer is valid for the duration of the callback
// only. relativeVelocity is the other object's velocity minus this object's, taken at the first
// contact point as the bodies moved into the step that found the contact, so its length is the
// speed of the impact.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null for a static collider
    SceneObject* object = nullptr;   // the other collider's object
    Collider* thisCollider = nullptr;
    Vec3 relativeVelocity;
    Vec3 impulse;  // total impulse the solver applied at the contacts this step
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace varn
