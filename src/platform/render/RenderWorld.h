#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

namespace varn {

class Camera;
class Component;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Terrain;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// What the renderer draws with beyond the objects: sky, ambient light and fog. The game
// changes it through RenderSettings.
struct RenderEnvironment {
    std::shared_ptr<Material> skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Ref<Light> sun;
    // How many times the environment lighting was asked to be recomputed.
    int environmentUpdates = 0;
};

// The render state of one engine: every enabled camera, light, renderer, particle system
// and terrain (registered while enabled, in the order they were enabled), the environment
// and the quality level. The desktop client draws from it; headless nothing is drawn, but
// the same state is kept so tests and scenarios can read it.
//
// Per frame it advances the playing particle systems by the frame's game time, after the
// Update step (AfterUpdate).
class RenderWorld : public EngineService {
public:
    RenderWorld();
    // The render world of the component's engine.
    static RenderWorld& Of(const Component& component);
    // The render world of the current engine.
    static RenderWorld& Current();

    void AfterUpdate(float deltaTime) override;

    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<MeshRenderer*>& MeshRenderers() const { return meshRenderers_; }
    const std::vector<LineRenderer*>& LineRenderers() const { return lineRenderers_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems_; }
    const std::vector<Terrain*>& Terrains() const { return terrains_; }

    // The first enabled camera, in enable order, whose object is active and tagged
    // "MainCamera"; null when there is none.
    Camera* MainCamera() const;

    RenderEnvironment& Environment() { return environment_; }
    const RenderEnvironment& Environment() const { return environment_; }

    // ---- quality (see QualitySettings) ----
    int QualityLevel() const { return qualityLevel_; }
    const std::vector<std::string>& QualityNames() const { return qualityNames_; }
    void SetQualityLevel(int level);
    // Called after each change of the level, with the new level (the journal of outside
    // calls listens here).
    void AddQualityListener(std::function<void(int)> listener) { qualityListeners_.push_back(std::move(listener)); }

    // ---- registration, called by the components as they are enabled and disabled ----
    void Register(Camera& c) { Add(cameras_, &c); }
    void Unregister(Camera& c) { Remove(cameras_, &c); }
    void Register(Light& c) { Add(lights_, &c); }
    void Unregister(Light& c) { Remove(lights_, &c); }
    void Register(MeshRenderer& c) { Add(meshRenderers_, &c); }
    void Unregister(MeshRenderer& c) { Remove(meshRenderers_, &c); }
    void Register(LineRenderer& c) { Add(lineRenderers_, &c); }
    void Unregister(LineRenderer& c) { Remove(lineRenderers_, &c); }
    void Register(ParticleSystem& c) { Add(particleSystems_, &c); }
    void Unregister(ParticleSystem& c) { Remove(particleSystems_, &c); }
    void Register(Terrain& c) { Add(terrains_, &c); }
    void Unregister(Terrain& c) { Remove(terrains_, &c); }

private:
    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        // Keeps the order: "the first enabled camera" must not change when another leaves.
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<LineRenderer*> lineRenderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Terrain*> terrains_;

    RenderEnvironment environment_;

    std::vector<std::string> qualityNames_;
    int qualityLevel_;
    std::vector<std::function<void(int)>> qualityListeners_;
};

}  // namespace varn
