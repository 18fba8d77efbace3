#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

// One hit as it travels from whoever deals it to whatever takes it. Handlers may change
// it on the way (an immunity clears the ragdoll request before the damage applies), so it
// is passed by reference down the chain.
struct DamageRecord {
    int damageValue = 0;
    // The object that dealt the damage and the one that takes it (either may be absent).
    ObjectRef sender;
    ObjectRef receiver;
    Vec3 hitPosition;
    // Asks the receiver to go limp (ragdoll) instead of playing a hit reaction.
    bool activeRagdoll = false;
    // Seconds the ragdoll stays limp before getting up; 0 uses the character's own time.
    float senselessTime = 0.0f;
    bool hitReaction = true;
    std::string damageType;

    DamageRecord() = default;
    explicit DamageRecord(int value, bool ragdoll = false) : damageValue(value), activeRagdoll(ragdoll) {}
};

}  // namespace varn
