/*
 * Exchanges velocities between a Rigidbody component and its Bullet body. The record keeps the
 * values last exchanged, so a component value that differs from them counts as an edit.
 */
#include "platform/physics/BodyRecord.h"

#include "platform/physics/BulletMath.h"

namespace varn {

btTransform BodyRecord::BulletTransform(Vec3 objectPosition, Quat objectRotation) const {
    // The offset turns with the object: (0, 1, 0) under a half turn about x puts the body 1 below
    // objectPosition.
    return ToBullet(objectPosition + objectRotation * offset, objectRotation);
}

void BodyRecord::PushEditedMotion() {
    if (rigidbody->velocity != velocity) {
        body->setLinearVelocity(ToBullet(rigidbody->velocity) * body->getLinearFactor());
        body->activate(true);
    }
    if (rigidbody->angularVelocity != angularVelocity) {
        body->setAngularVelocity(ToBullet(rigidbody->angularVelocity) * body->getAngularFactor());
        body->activate(true);
    }
    velocity = rigidbody->velocity;
    angularVelocity = rigidbody->angularVelocity;
}

void BodyRecord::PullMotion() {
    velocity = ToVec3(body->getLinearVelocity());
    angularVelocity = ToVec3(body->getAngularVelocity());
    rigidbody->velocity = velocity;
    rigidbody->angularVelocity = angularVelocity;
}

}  // namespace varn
