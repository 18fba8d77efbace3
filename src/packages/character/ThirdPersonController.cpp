/*
 * Compiles every member of the default chain by explicit instantiation and registers the finished
 * controller on HealthComponent, adding the fields of the four template layers between them.
 */
#include "packages/character/ThirdPersonController.h"

#include "packages/character/CharacterReflection.h"

namespace varn {

template class CharacterT<HealthComponent>;
template class ThirdPersonMotorT<Character>;
template class ThirdPersonAnimatorLayerT<ThirdPersonMotor>;
template class ThirdPersonControllerT<ThirdPersonAnimatorLayer>;

VARN_REGISTER(ThirdPersonController, HealthComponent) {
    DeclareCharacterFields(type);
    DeclareMotorFields(type);
    DeclareAnimatorLayerFields(type);
    DeclareControllerFields(type);
}

}  // namespace varn
