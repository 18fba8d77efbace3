/*
 * Emits the melee input interface's virtual destructor in one translation unit.
 */
#include "packages/character/MeleeInputState.h"

namespace varn {

MeleeInputState::~MeleeInputState() = default;

}  // namespace varn
