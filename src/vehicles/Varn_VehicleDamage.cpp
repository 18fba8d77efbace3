#include "vehicles/Varn_VehicleDamage.h"

#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "world/VarnManager.h"

namespace varn {

Ref<Varn_VehicleDamage> Varn_VehicleDamage::ins;

void Varn_VehicleDamage::OnCreate() {
    ins = Ref<Varn_VehicleDamage>(this);
}

void Varn_VehicleDamage::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Metal")) return;
    if (VarnManager* world = VarnManager::instance.Get()) world->AudioPlay(kScrapeSoundClip);
}

VARN_REGISTER(Varn_VehicleDamage, Component) {
    type.Field("health", &Varn_VehicleDamage::health);
    type.Instance(&Varn_VehicleDamage::ins);
}

}  // namespace varn
