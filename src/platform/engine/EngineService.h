#pragma once

namespace varn {

class Engine;

// A part of the engine that runs beside the components (physics, animation, audio, ...).
// Services are created on first use through Engine::Service<T>() and called in the order
// they were created, at these points of the frame.
class EngineService {
public:
    virtual ~EngineService() = default;
    // Start of each frame, before pending first runs.
    virtual void BeginFrame() {}
    // Each fixed step, after the components' PhysicsUpdate: simulate, then report contacts.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // After Update, delayed calls and sequences, before LateUpdate (animation, audio).
    virtual void AfterUpdate(float /*deltaTime*/) {}
    // After LateUpdate: the client draws here.
    virtual void Draw() {}
    // After end-of-frame waits, before destructions and scene loads.
    virtual void EndOfFrame() {}
    // A scene load is about to destroy the old scene's objects.
    virtual void SceneUnloading() {}
    // The new scene has been built, created and activated.
    virtual void SceneLoaded() {}

    // The engine that created this service (set right after construction, so a
    // constructor must not use it).
    Engine& OwnerEngine() const { return *engine_; }

private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

}  // namespace varn
