/*
 * Calls StaticType() on ten physics component types, base types included, once the engine's own
 * types are registered, so one call covers both sets.
 */
#include "platform/physics/RegisterPhysicsTypes.h"

#include "platform/engine/RegisterEngineTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/SpringJoint.h"
#include "platform/physics/TerrainCollider.h"

namespace varn {

void RegisterPhysicsTypes() {
    // Engine types go first. The list below is written by hand, so a new physics component needs
    // its own line here.
    RegisterEngineTypes();
    BoxCollider::StaticType();
    CapsuleCollider::StaticType();
    Collider::StaticType();
    HingeJoint::StaticType();
    Joint::StaticType();
    MeshCollider::StaticType();
    Rigidbody::StaticType();
    SphereCollider::StaticType();
    SpringJoint::StaticType();
    TerrainCollider::StaticType();
}

}  // namespace varn
