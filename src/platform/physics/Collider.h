#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/ColliderShape.h"

namespace varn {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

// The base of every collider. A collider takes part in the simulation while it is active and
// enabled: it joins the physics world in OnEnable and leaves it in OnDisable, and leaving ends
// its contacts with exit callbacks. It moves with the Rigidbody on its object or nearest parent
// (see AttachedRigidbody); without one it is static. Its shape follows the object's lossy scale.
//
// Field edits (isTrigger, the shape's sizes, the object's layer and pose) are picked up before
// the next physics step; queries made before that see the colliders added since the last step
// at the poses they had when added (Physics::SyncTransforms applies moves at once).
class Collider : public Component {
    VARN_COMPONENT(Collider)

    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes anything.
    bool isTrigger = false;
    // The surface: friction multiplies with the other collider's at a contact (0 slides
    // freely), bounciness (0..1) takes the larger of the two. Read at every new contact point.
    float friction = kDefaultFriction;
    float bounciness = 0.0f;
    static constexpr float kDefaultFriction = 0.5f;

    void SetFriction(float value);
    void SetBounciness(float value);

    ~Collider() override;
    void OnEnable() final;
    void OnDisable() final;
    // The physics components themselves override no contact hook, so they do not count as
    // listeners (Component::ListensToContacts) and the world tells them nothing.

    // The body this collider moves with: the Rigidbody on its object or nearest parent that has
    // one, while that body is active and enabled; null otherwise (the collider is static).
    Rigidbody* AttachedRigidbody() const;
    bool IsInWorld() const { return record_ != nullptr; }

    // The shape's parameters, compared before each step so that field edits rebuild the shape.
    struct ShapeKey {
        std::array<float, 8> values{};
        std::uint32_t revision = 0;
        // Bit for bit: the question is whether anybody wrote, and a NaN must not read as a change.
        bool operator==(const ShapeKey& other) const { return std::memcmp(this, &other, sizeof(ShapeKey)) == 0; }
    };
    virtual ShapeKey Key() const = 0;
    // The simulation shape for the given lossy scale. An invalid shape (bad data, logged by
    // the collider) takes no part in the simulation.
    virtual ColliderShape BuildShape(Vec3 lossyScale) const = 0;
    // False for shapes that only ever stand still (triangle meshes, height fields).
    virtual bool MovesWithBody() const { return true; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
    // Part of a pool the world prepared for (PhysicsWorld::Prepare): its record comes from the
    // pool's own spares, which nothing else can use up.
    bool pooled_ = false;
};

}  // namespace varn
