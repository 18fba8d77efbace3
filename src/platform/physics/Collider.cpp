/*
 * Ties a collider's life as a component to the physics world. Enabling registers it and keeps the
 * world pointer; disabling or destruction unregisters it while it still has a record. The setters
 * check surface values before they reach the fields ContactMaterial combines at contacts.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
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

// With an enabled body on a car and a disabled one on its door, a collider under the door gets
// null, not the car's body.
Rigidbody* Collider::AttachedRigidbody() const {
    // The nearest object with a Rigidbody decides, even when that body is switched off.
    for (SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        if (Rigidbody* body = o->GetComponent<Rigidbody>()) return body->IsActiveAndEnabled() ? body : nullptr;
    }
    return nullptr;
}

void Collider::SetFriction(float value) {
    // NaN compares false with everything, so only isfinite stops it. A refused value such as -0.1
    // leaves the old friction in place.
    if (!std::isfinite(value) || value < 0.0f) {
        Log::Error("Collider on '" + Object().Name() + "': friction must be a finite number of 0 or more, not " +
                   std::to_string(value));
        return;
    }
    friction = value;
}

void Collider::SetBounciness(float value) {
    if (!std::isfinite(value) || value < 0.0f || value > 1.0f) {
        Log::Error("Collider on '" + Object().Name() + "': bounciness must lie in 0..1, not " + std::to_string(value));
        return;
    }
    bounciness = value;
}

VARN_REGISTER(Collider, Component) {
    type.Field("isTrigger", &Collider::isTrigger);
    type.Field("friction", &Collider::friction);
    type.Field("bounciness", &Collider::bounciness);
}

}  // namespace varn
