/*
 * Registers the fields that a scene can set on a DamageManager and holds `playerHP`, one value
 * shared by all instances, which ResetClassState puts back to 0.
 */
#include "missions/DamageManager.h"

#include "platform/engine/Reflect.h"

namespace varn {

int DamageManager::playerHP = 0;

void DamageManager::ResetClassState() {
    playerHP = 0;
}

VARN_REGISTER(DamageManager, Component) {
    type.Field("Effect", &DamageManager::Effect);
    type.Field("enemybar", &DamageManager::enemybar);
    type.Field("robo", &DamageManager::robo);
    type.Field("HP", &DamageManager::HP);
    type.Field("trafficspawner", &DamageManager::trafficspawner);
    type.Field("rewardcoins", &DamageManager::rewardcoins);
    type.Field("coinsimage", &DamageManager::coinsimage);
}

}  // namespace varn
