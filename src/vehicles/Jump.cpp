/*
 * A tagged trigger volume acts as a stunt ramp: a car or bike entering it is rewarded and set
 * rolling, and the roll is then advanced by the vehicle's own Varn_CarRotation in its physics
 * steps.
 */
#include "vehicles/Jump.h"

#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "missions/WorldRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Collider.h"
#include "vehicles/Varn_CarRotation.h"

namespace varn {

void Jump::OnTriggerEnter(Collider& other) {
    if (!Object().CompareTag("Climb")) return;
    SceneObject& vehicle = other.Object();
    if (!vehicle.CompareTag("Cars") && !vehicle.CompareTag("Bike")) return;
    WorldRig* world = WorldRig::Current();
    if (world != nullptr) {
        if (SceneObject* cash = world->Cash.Get()) cash->SetActive(true);
    }
    if (auto* sound = vehicle.GetComponent<AudioSource>()) sound->Play();
    if (auto* stunt = vehicle.GetComponent<Varn_CarRotation>()) stunt->CarRotation = true;
    keys::Purse::Add(keys::dimond, kReward);
    // Sound, roll and reward need no world; the rest does.
    if (world == nullptr) return;
    world->DollarAdd();
    // Varn_CarRotation::ShowExit() brings it back after the roll.
    if (SceneObject* exit = world->carexit.Get()) exit->SetActive(false);
}

VARN_REGISTER(Jump, Component) {}

}  // namespace varn
