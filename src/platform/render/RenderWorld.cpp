/*
 * Serves as the registry that render components join and leave, and acts on it: particle systems
 * are simulated once per update, the main camera is looked up by scanning, and a quality change is
 * stored before it is announced. The lists hold plain pointers that own nothing, so a component
 * has to be unregistered before it is destroyed.
 */
#include "platform/render/RenderWorld.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace varn {
namespace {

constexpr int kDefaultQualityLevel = 2;

}  // namespace

RenderWorld::RenderWorld()
    : qualityNames_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}, qualityLevel_(kDefaultQualityLevel) {
    // Starting capacities only; the lists grow past them.
    cameras_.reserve(16);
    lights_.reserve(16);
    meshRenderers_.reserve(1024);
    lineRenderers_.reserve(64);
    particleSystems_.reserve(256);
    terrains_.reserve(4);
}

RenderWorld& RenderWorld::Of(const Component& component) {
    return component.Object().OwnerEngine().Service<RenderWorld>();
}

RenderWorld& RenderWorld::Current() {
    return Engine::Current().Service<RenderWorld>();
}

void RenderWorld::AfterUpdate(float deltaTime) {
    // Simulating never enables or disables anything, so the list is stable while walked.
    for (ParticleSystem* system : particleSystems_) system->Simulate(deltaTime);
}

Camera* RenderWorld::MainCamera() const {
    for (Camera* camera : cameras_) {
        // Tested on every call, so a changed tag or activation counts at once.
        if (camera->Object().ActiveInHierarchy() && camera->Object().CompareTag(Camera::kMainCameraTag)) return camera;
    }
    return nullptr;
}

void RenderWorld::SetQualityLevel(int level) {
    // Six names make the last level 5, so 9 becomes 5 and -3 becomes 0.
    const int last = static_cast<int>(qualityNames_.size()) - 1;
    if (level < 0 || level > last) {
        Log::Warning("quality level " + std::to_string(level) + " is outside 0.." + std::to_string(last) +
                     "; using the nearest");
        level = level < 0 ? 0 : last;
    }
    qualityLevel_ = level;
    // Runs after the store, so a listener reading QualityLevel() gets the new value. Setting the
    // current level again also notifies.
    for (std::size_t i = 0; i < qualityListeners_.size(); ++i) qualityListeners_[i](level);
}

}  // namespace varn
