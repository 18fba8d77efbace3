#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace varn {

class ParticleSystem;

// Switches the looping of every particle effect on its object and below it.
class gvResetParticleLoop : public Component {
    VARN_COMPONENT(gvResetParticleLoop)

    std::vector<ParticleSystem*> particleSystems;
    int particleCount = 0;

    void OnEnable() override;
    void ResetParticleLoop(bool loop);
};

}  // namespace varn
