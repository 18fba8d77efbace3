/*
 * Mirrors this component's enabled state onto the object in Boot_2, and does nothing when that
 * reference is empty.
 */
#include "animalmode/MorvaBoots.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

VARN_REGISTER(MorvaBoots, Component) {
    type.Field("Boot_2", &MorvaBoots::Boot_2);
}

void MorvaBoots::OnEnable() {
    if (SceneObject* boot = Boot_2.Get()) boot->SetActive(true);
}

void MorvaBoots::OnDisable() {
    if (SceneObject* boot = Boot_2.Get()) boot->SetActive(false);
}

}  // namespace varn
