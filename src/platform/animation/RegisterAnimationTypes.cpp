/*
 * Runs the engine's registration first, then asks Animator for its static type.
 */
#include "platform/animation/RegisterAnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/engine/RegisterEngineTypes.h"

namespace varn {

void RegisterAnimationTypes() {
    RegisterEngineTypes();
    Animator::StaticType();
}

}  // namespace varn
