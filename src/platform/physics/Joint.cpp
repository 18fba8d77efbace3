/*
 * Ties a joint's life to the physics world: enabling registers it, while disabling or destroying
 * takes it out again.
 */
#include "platform/physics/Joint.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/JointRecord.h"
#include "platform/physics/PhysicsWorld.h"

namespace varn {

Joint::~Joint() {
    // The world clears record_ in Unregister and in its own destructor, so a joint that was
    // disabled earlier or outlives the world does nothing here.
    if (world_ != nullptr && record_ != nullptr) world_->Unregister(*this);
}

void Joint::OnEnable() {
    world_ = &Object().OwnerEngine().Service<PhysicsWorld>();
    world_->Register(*this);
}

void Joint::OnDisable() {
    if (world_ != nullptr && record_ != nullptr) world_->Unregister(*this);
}

bool Joint::IsActing() const {
    return record_ != nullptr && record_->acting;
}

VARN_REGISTER(Joint, Component) {
    type.Field("connectedBody", &Joint::connectedBody);
    type.Field("anchor", &Joint::anchor);
    type.Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
    type.Field("connectedAnchor", &Joint::connectedAnchor);
}

}  // namespace varn
