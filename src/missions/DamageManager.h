#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class ParticleSystem;
class Slider;

// Marks an object that shots and projectiles can destroy; the damage rules test only that
// it is there. The values are the scene's.
class DamageManager : public Component {
    VARN_COMPONENT(DamageManager)

    static int playerHP;
    // Back to the values a fresh process starts with: a new game begins (never a scene load).
    static void ResetClassState();

    std::vector<AudioClipRef> HitSound;
    ObjectRef Effect;
    ObjectRef enemybar;
    std::vector<ObjectRef> robo;
    int HP = 1000;
    Ref<ParticleSystem> OnFireParticle;
    Ref<Slider> healthbar;
    bool trafficspawner = false;
    int rewardcoins = 500;
    ObjectRef coinsimage;

private:
    int HPmax_ = 0;
    float temp_ = 0.0f;
};

}  // namespace varn
