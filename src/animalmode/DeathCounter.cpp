/*
 * A flag that is never cleared lets only the first disable or destroy of this component reach the
 * level manager's completion check.
 */
#include "animalmode/DeathCounter.h"

#include "animalmode/Ulk_GameManager.h"
#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(DeathCounter, Component) {}

void DeathCounter::OnDisable() {
    Count();
}

void DeathCounter::OnDestroy() {
    Count();
}

void DeathCounter::Count() {
    if (counted_) return;
    counted_ = true;
    if (Ulk_GameManager* manager = Ulk_GameManager::instance.Get()) manager->CheckLevelComplete();
}

}  // namespace varn
