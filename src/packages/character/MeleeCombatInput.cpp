/*
 * Instantiates the melee input template over ThirdPersonInput here and registers its fields.
 */
#include "packages/character/MeleeCombatInput.h"

#include "packages/character/CharacterReflection.h"

namespace varn {

template class MeleeCombatInputT<ThirdPersonInput>;

VARN_REGISTER(MeleeCombatInput, ThirdPersonInput) {
    DeclareMeleeInputFields(type);
}

}  // namespace varn
