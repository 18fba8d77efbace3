/*
 * Exposes one registered operation that stores the number it is given, unchanged, under the saved
 * reward key.
 */
#include "services/RewardPref.h"

#include "keys/PrefKeys.h"
#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(RewardPref, Component) {
    type.Operation("RewardPrefSet", &RewardPref::RewardPrefSet);
}

void RewardPref::RewardPrefSet(int set) {
    keys::Write(keys::Reward, set);
}

}  // namespace varn
