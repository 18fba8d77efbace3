#include "frontend/PlayerPrefabs.h"

#include "frontend/ScreenKit.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Reflect.h"

namespace varn {
namespace {
void ShowEntry(const std::vector<ObjectRef>& list, int index, bool active) {
    if (index >= 0 && index < static_cast<int>(list.size())) screen::Show(list[static_cast<std::size_t>(index)], active);
}
}  // namespace

void PlayerPrefabs::OnEnable() {
    screen::ShowAll(player, false);
    // The seat's rider IK follows the model through its own animator lookup when it runs.
    ShowEntry(player, keys::Read(keys::MyPlayer), true);
}

VARN_REGISTER(PlayerPrefabs, Component) {
    type.Field("player", &PlayerPrefabs::player);
}

}  // namespace varn
