#include "services/RewardPref.h"

#include "platform/engine/Reflect.h"
#include "world/PrefKeys.h"

namespace varn {

VARN_REGISTER(RewardPref, Component) {
    type.Operation("RewardPrefSet", &RewardPref::RewardPrefSet);
}

void RewardPref::RewardPrefSet(int set) {
    keys::Write(keys::Reward, set);
}

}  // namespace varn
