/*
 * Matches an object's tag against the damage's target list, where an empty list accepts every tag,
 * and registers three of the fields for reflection.
 */
#include "packages/weapons/DamageBase.h"

#include <algorithm>

#include "platform/engine/Reflect.h"

namespace varn {

bool DamageBase::IsTarget(const std::string& tag) const {
    return TargetTag.empty() || std::find(TargetTag.begin(), TargetTag.end(), tag) != TargetTag.end();
}

VARN_REGISTER(DamageBase, Component) {
    type.Field("LifeTimeEffect", &DamageBase::LifeTimeEffect);
    type.Field("Owner", &DamageBase::Owner);
    type.Field("Damage", &DamageBase::Damage);
}

}  // namespace varn
