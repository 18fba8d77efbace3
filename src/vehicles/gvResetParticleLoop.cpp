/*
 * Collects the particle systems of its object and its children on each enable, so that one call
 * can set the loop flag on them. Effects added afterwards are picked up at the next enable.
 */
#include "vehicles/gvResetParticleLoop.h"

#include "platform/engine/Reflect.h"
#include "platform/render/ParticleSystem.h"

namespace varn {

void gvResetParticleLoop::OnEnable() {
    std::vector<ParticleSystem*> found;
    Object().GetComponentsInChildren(found, true);
    particleSystems.assign(found.begin(), found.end());
    particleCount = static_cast<int>(particleSystems.size());
}

void gvResetParticleLoop::ResetParticleLoop(bool loop) {
    // particleCount is a reflected field and may be changed from outside, so the vector's own size
    // also bounds the loop.
    for (int i = 0; i < particleCount && i < static_cast<int>(particleSystems.size()); ++i) {
        if (ParticleSystem* effect = particleSystems[static_cast<std::size_t>(i)].Get()) effect->loop = loop;
    }
}

VARN_REGISTER(gvResetParticleLoop, Component) {
    type.Field("particleCount", &gvResetParticleLoop::particleCount);
    type.Operation("ResetParticleLoop", &gvResetParticleLoop::ResetParticleLoop);
}

}  // namespace varn
