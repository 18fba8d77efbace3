/*
 * Counts physics callbacks by kind and keeps the name of the latest partner in lastOther, which
 * the trigger and collision handlers share, so a later contact of either kind overwrites it.
 */
#include "scenes/RunnerProbe.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace varn {

void RunnerProbe::OnTriggerEnter(Collider& other) {
    ++enters;
    lastOther = other.Object().Name();
}

void RunnerProbe::OnTriggerStay(Collider& other) {
    // Counts callbacks, not distinct objects: one collider that stays inside adds to this again on
    // each call.
    ++stays;
    lastOther = other.Object().Name();
}

void RunnerProbe::OnTriggerExit(Collider& other) {
    ++exits;
    lastOther = other.Object().Name();
}

void RunnerProbe::OnCollisionEnter(const Collision& collision) {
    ++collisions;
    // A collision without an object empties lastOther, so the name of an earlier contact is not
    // mistaken for this one's.
    lastOther = collision.object != nullptr ? collision.object->Name() : std::string();
    // A length has no direction: a relative velocity of (3, 0, 4) gives 5.
    lastImpactSpeed = collision.relativeVelocity.Length();
}

VARN_REGISTER(RunnerProbe, Component) {
    type.Field("label", &RunnerProbe::label);
    type.Field("hits", &RunnerProbe::hits);
    type.Field("updates", &RunnerProbe::updates);
    type.Field("enters", &RunnerProbe::enters);
    type.Field("stays", &RunnerProbe::stays);
    type.Field("exits", &RunnerProbe::exits);
    type.Field("lastOther", &RunnerProbe::lastOther);
    type.Field("collisions", &RunnerProbe::collisions);
    type.Field("lastImpactSpeed", &RunnerProbe::lastImpactSpeed);
    type.Operation("Hit", &RunnerProbe::Hit);
}

}  // namespace varn
