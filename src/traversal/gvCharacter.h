#pragma once

#include "packages/character/CharacterT.h"
#include "traversal/gvHealthController.h"

namespace varn {

// The character layer of the hero's chain; the traversal package adds nothing here, the
// class keeps the chain's order (health, character, motor, animator, controller).
class gvCharacter : public CharacterT<gvHealthController> {
    VARN_COMPONENT(gvCharacter)
};

}  // namespace varn
