/*
 * Caches a third-person camera found by type, so the scene is searched only when the stored
 * reference yields none.
 */
#include "traversal/gvThirdPersonCamera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace varn {

Ref<ThirdPersonCamera> gvThirdPersonCamera::instance_;

ThirdPersonCamera* gvThirdPersonCamera::Instance() {
    if (ThirdPersonCamera* stored = instance_.Get()) return stored;
    Engine* engine = Engine::CurrentOrNull();
    ThirdPersonCamera* found = engine != nullptr ? engine->FindObjectOfType<ThirdPersonCamera>() : nullptr;
    // A failed search stores null, so the next call tries again.
    instance_ = found;
    return found;
}

VARN_REGISTER(gvThirdPersonCamera, ThirdPersonCamera) {}

}  // namespace varn
