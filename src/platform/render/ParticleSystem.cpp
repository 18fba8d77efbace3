/*
 * Simulates a particle effect as a ring buffer of birth times, without positions or velocities.
 * Play resets the clock, and each Simulate call advances it, drops particles that have outlived
 * startLifetime and then emits those that have come due. head_ marks the oldest particle and
 * count_ the number alive, and every addition goes through AddParticles, which respects the
 * buffer's size.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/engine/Reflect.h"
#include "platform/render/RenderWorld.h"

namespace varn {

void ParticleSystem::EnsureCapacity() {
    const std::size_t wanted = static_cast<std::size_t>(maxParticles > 0 ? maxParticles : 0);
    // An unchanged size keeps the living particles; a changed maxParticles discards them at the
    // next Play or Emit.
    if (births_.size() == wanted) return;
    births_.assign(wanted, 0.0);
    head_ = 0;
    count_ = 0;
}

void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    EnsureCapacity();
    playing_ = true;
    emitting_ = true;
    time_ = 0.0;
    emittedUntil_ = 0.0;
    emissionCarry_ = 0.0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
    // Dropping the pause as well makes a later Play start afresh instead of resuming. Living
    // particles are not removed here.
    paused_ = false;
}

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::Clear() {
    head_ = 0;
    count_ = 0;
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    AddParticles(count);
}

void ParticleSystem::AddParticles(int count) {
    const int room = static_cast<int>(births_.size()) - count_;
    // Particles beyond the free room are dropped, and a negative count adds none. With 4 slots,
    // head_ 3 and count_ 2, the next birth goes to slot (3 + 2) % 4 = 1.
    const int added = count < room ? count : room;
    for (int i = 0; i < added; ++i) {
        births_[(head_ + static_cast<std::size_t>(count_)) % births_.size()] = time_;
        ++count_;
    }
}

void ParticleSystem::ExpireParticles() {
    // Births are appended in time order, so the loop can stop at the first particle still young
    // enough.
    while (count_ > 0 && time_ - births_[head_] >= static_cast<double>(startLifetime)) {
        head_ = (head_ + 1) % births_.size();
        --count_;
    }
}

void ParticleSystem::EmitDue() {
    double until = time_;
    if (!loop && until >= static_cast<double>(duration)) {
        until = static_cast<double>(duration);
        emitting_ = false;
    }
    if (until > emittedUntil_ && emissionRate > 0.0f) {
        // The carry saves fractions between steps: at rate 10 and steps of 0.25 s, 2.5 particles
        // fall due, 2 are emitted and 0.5 is kept, so the next step emits 3.
        emissionCarry_ += (until - emittedUntil_) * static_cast<double>(emissionRate);
        const double whole = std::floor(emissionCarry_);
        emissionCarry_ -= whole;
        AddParticles(static_cast<int>(whole));
    }
    // This advances even when the rate is 0, so raising the rate later does not release a backlog.
    emittedUntil_ = until;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (paused_ || !IsAlive()) return;
    time_ += static_cast<double>(deltaTime);
    // Expiring first frees slots for the particles emitted in the same step. The system stops
    // playing once emission has ended and the last particle is gone.
    ExpireParticles();
    if (emitting_) EmitDue();
    if (!emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::OnEnable() {
    RenderWorld::Of(*this).Register(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderWorld::Of(*this).Unregister(*this);
    StopAndClear();
}

VARN_REGISTER(ParticleSystem, Component) {
    type.Property("isPlaying", &ParticleSystem::IsPlaying);
    type.Property("isEmitting", &ParticleSystem::IsEmitting);
    type.Property("particleCount", &ParticleSystem::ParticleCount);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("duration", &ParticleSystem::duration);
    type.Field("emissionRate", &ParticleSystem::emissionRate);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Operation("Play", &ParticleSystem::Play);
    type.Operation("Stop", &ParticleSystem::Stop);
    type.Operation("StopAndClear", &ParticleSystem::StopAndClear);
    type.Operation("Clear", &ParticleSystem::Clear);
    type.Operation("Pause", &ParticleSystem::Pause);
    type.Operation("Emit", &ParticleSystem::Emit);
}

}  // namespace varn
