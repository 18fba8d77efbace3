/*
 * Instantiates the shooter layer over MeleeCombatInput here and registers the finished component.
 */
#include "packages/character/ShooterMeleeInput.h"

#include "packages/character/CharacterReflection.h"

namespace varn {

template class ShooterMeleeInputT<MeleeCombatInput>;

VARN_REGISTER(ShooterMeleeInput, MeleeCombatInput) {
    DeclareShooterInputFields(type);
}

}  // namespace varn
