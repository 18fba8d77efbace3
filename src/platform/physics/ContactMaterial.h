#pragma once

class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace varn {

class Collider;

// How two colliders' surfaces meet at a contact: each collider carries its own friction and
// bounciness, and every new or refreshed contact point takes the pair's combination.
class ContactMaterial {
public:
    // Friction multiplies (so two colliders at the default keep the simulation's own 0.25);
    // bounciness takes the livelier of the two, so a bouncy car comes off a dead wall.
    static float CombinedFriction(float a, float b);
    static float CombinedBounciness(float a, float b);

    // Installed as the simulation's contact-added callback.
    static bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                               const btCollisionObjectWrapper* b, int partB, int indexB);

private:
    static const Collider* ColliderAt(const btCollisionObjectWrapper* wrapper, int index);
};

}  // namespace varn
