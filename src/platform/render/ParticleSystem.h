#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace varn {

// A particle effect. Headless it keeps the state the game reads (playing, emitting, the
// particle count) with a deterministic model: while emitting it gives birth to
// emissionRate particles per second of game time, each living startLifetime seconds, at
// most maxParticles at once. The client draws particles from the same state.
//
// Playing: Play() starts emission from time 0 (and does nothing while already playing);
// a looping system emits until stopped, a non-looping one for `duration` seconds. After
// Stop() (or the end of a non-looping run) no new particles are born and the system stops
// playing once the last one has died. A system with playOnAwake starts each time it
// becomes active; becoming inactive stops it and clears its particles.
class ParticleSystem : public Component {
    VARN_COMPONENT(ParticleSystem)

    bool loop = true;
    bool playOnAwake = true;
    float duration = 5.0f;
    float emissionRate = 10.0f;
    float startLifetime = 5.0f;
    float startSize = 1.0f;
    float startSpeed = 5.0f;
    Color startColor = Color::White();
    // Applied at the next Play().
    int maxParticles = 1000;
    std::shared_ptr<Material> material;

    void Play();
    // Stops emitting; existing particles live out their lifetime.
    void Stop();
    // Stops emitting and removes every particle at once.
    void StopAndClear();
    void Clear();
    void Pause();
    // Adds particles at once (bounded by maxParticles), playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return emitting_ && !paused_; }
    bool IsAlive() const { return IsPlaying() || count_ > 0; }
    int ParticleCount() const { return count_; }
    // Seconds since the last Play().
    float Time() const { return static_cast<float>(time_); }

    // Advances the simulation; the render world calls it once per frame with the frame's
    // game time.
    void Simulate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ExpireParticles();
    void EmitDue();
    void AddParticles(int count);
    void EnsureCapacity();

    // Birth times, oldest first, in a ring of maxParticles slots.
    std::vector<double> births_;
    std::size_t head_ = 0;
    int count_ = 0;
    double time_ = 0.0;
    double emittedUntil_ = 0.0;
    double emissionCarry_ = 0.0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace varn
