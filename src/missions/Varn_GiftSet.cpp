/*
 * Stores the number of the chosen reward under the saved `RewardNo` key and registers the write
 * and the last enabled instance by name.
 */
#include "missions/Varn_GiftSet.h"

#include "keys/PrefKeys.h"
#include "platform/engine/Reflect.h"

namespace varn {

Ref<Varn_GiftSet> Varn_GiftSet::ins;

void Varn_GiftSet::OnEnable() {
    ins = Ref<Varn_GiftSet>(this);
}

void Varn_GiftSet::RewardPrefSet(int rewardno) {
    keys::Write(keys::RewardNo, rewardno);
}

VARN_REGISTER(Varn_GiftSet, Component) {
    type.Operation("RewardPrefSet", &Varn_GiftSet::RewardPrefSet);
    type.Instance(&Varn_GiftSet::ins);
}

}  // namespace varn
