/*
 * Requests the scene at index 3 each time the component is enabled.
 */
#include "frontend/SceneLoader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace varn {

void SceneLoader::OnEnable() {
    Engine::Current().LoadScene(kAnimalLoadingIndex);
}

VARN_REGISTER(SceneLoader, Component) {}

}  // namespace varn
