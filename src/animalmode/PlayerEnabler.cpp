/*
 * SavedIndex receives the list size to judge the saved choice; a negative result changes nothing,
 * otherwise the entry at that index is switched on.
 */
#include "animalmode/PlayerEnabler.h"

#include "animalmode/SavedIndex.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

VARN_REGISTER(PlayerEnabler, Component) {
    type.Field("Player", &PlayerEnabler::Player);
}

void PlayerEnabler::OnEnable() {
    const int index = SavedIndex(keys::MyPlayer, Player.size(), "PlayerEnabler.Player");
    if (index < 0) return;
    if (SceneObject* creature = Player[static_cast<std::size_t>(index)].Get()) creature->SetActive(true);
}

}  // namespace varn
