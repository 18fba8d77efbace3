#pragma once

namespace varn {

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
};

}  // namespace varn
