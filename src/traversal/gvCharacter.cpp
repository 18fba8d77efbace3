/*
 * Registers gvCharacter under gvHealthController, with fields declared by the shared character
 * helper.
 */
#include "traversal/gvCharacter.h"

#include "packages/character/CharacterReflection.h"

namespace varn {

VARN_REGISTER(gvCharacter, gvHealthController) {
    DeclareCharacterFields(type);
}

}  // namespace varn
