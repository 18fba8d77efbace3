#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

Collider::~Collider() {
    // Only reached while still in the world when the engine tears down without callbacks.
    if (world_ != nullptr && record_ != nullptr) world_->Unregister(*this, false);
}

void Collider::OnEnable() {
    world_ = &Object().OwnerEngine().Service<PhysicsWorld>();
    world_->Register(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr && record_ != nullptr) world_->Unregister(*this, true);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The nearest object with a Rigidbody decides, even when that body is switched off.
    for (SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        if (Rigidbody* body = o->GetComponent<Rigidbody>()) return body->IsActiveAndEnabled() ? body : nullptr;
    }
    return nullptr;
}

VARN_REGISTER(Collider, Component) {
    type.Field("isTrigger", &Collider::isTrigger);
}

}  // namespace varn
