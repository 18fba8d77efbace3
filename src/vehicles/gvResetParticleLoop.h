#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class ParticleSystem;

// Switches the looping of every particle effect on its object and below it. The effects are
// held by handle: one destroyed between the collection and a later switch is skipped.
class gvResetParticleLoop : public Component {
    VARN_COMPONENT(gvResetParticleLoop)

    std::vector<Ref<ParticleSystem>> particleSystems;
    int particleCount = 0;

    void OnEnable() override;
    void ResetParticleLoop(bool loop);
};

}  // namespace varn
