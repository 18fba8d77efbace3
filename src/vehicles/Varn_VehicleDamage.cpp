/*
 * Turns a trigger contact with a "Metal" object into a sound and a burst of particles, both
 * reached through the current world rig. The contact code leaves health alone.
 */
#include "vehicles/Varn_VehicleDamage.h"

#include "frontend/Varn_PSystem.h"
#include "keys/ListEntry.h"
#include "keys/PrefKeys.h"
#include "missions/WorldRig.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace varn {

Ref<Varn_VehicleDamage> Varn_VehicleDamage::ins;

void Varn_VehicleDamage::OnCreate() {
    // Each new instance overwrites the handle, so it refers to the one created last.
    ins = Ref<Varn_VehicleDamage>(this);
}

void Varn_VehicleDamage::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Metal")) return;
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return;
    world->AudioPlay(kScrapeSound);
    // The effect appears at the saved car's EnterCamPos entry, not at the contact point. A missing
    // pose drops only the particles, as the sound has already been requested.
    SceneObject* pose = SavedEntry(world->EnterCamPos, keys::Car, "EnterCamPos");
    Varn_PSystem* effects = Varn_PSystem::ins.Get();
    if (pose != nullptr && effects != nullptr)
        effects->SpawnParticle(Varn_PSystem::kMetalScrape, pose->GetTransform().Position(),
                               pose->GetTransform().Rotation());
}

VARN_REGISTER(Varn_VehicleDamage, Component) {
    type.Field("health", &Varn_VehicleDamage::health);
    type.Field("EffectPoint", &Varn_VehicleDamage::EffectPoint);
    type.Instance(&Varn_VehicleDamage::ins);
}

}  // namespace varn
