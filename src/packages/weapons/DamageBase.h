#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace varn {

// The weapon package's damage carrier: what a projectile (or anything that hurts) brings to
// what it hits. The package's projectiles read it when they strike: `Damage` points taken
// from a character whose tag is in `TargetTag` (any tag when the list is empty), the
// `Effect` copy left at the point of impact for `LifeTimeEffect` seconds, and `Owner`, who
// fired it and is never hit by it.
class DamageBase : public Component {
    VARN_COMPONENT(DamageBase)

    PrefabRef Effect;
    float LifeTimeEffect = 2.0f;
    ObjectRef Owner;
    int Damage = 10;
    std::vector<std::string> TargetTag;

    // Whether an object with this tag is one this damage is meant for.
    bool IsTarget(const std::string& tag) const;
};

}  // namespace varn
