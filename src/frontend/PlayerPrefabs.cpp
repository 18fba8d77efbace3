#include "frontend/PlayerPrefabs.h"

#include "frontend/ScreenKit.h"
#include "keys/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {
namespace {
void ShowEntry(const std::vector<ObjectRef>& list, int index, bool active) {
    if (index >= 0 && index < static_cast<int>(list.size()))
        screen::Show(list[static_cast<std::size_t>(index)], active);
}
}  // namespace

// The rider IK of the seat (bike or car, whichever this object carries) is pointed at the
// animator of the rider model shown; the IK components are reached by name, as they belong
// to the vehicles.
void PlayerPrefabs::PointRiderIK(const ObjectRef& rider) {
    Animator* animator = rider ? rider->GetComponent<Animator>() : nullptr;
    if (animator == nullptr) return;
    std::vector<Component*> components;
    Object().GetComponents(components);
    for (Component* component : components) {
        const std::string& type = component->Type().name;
        if (type != "IKHandlers" && type != "IKHandlersBike") continue;
        if (const FieldInfo* field = component->Type().FindField("animator"); field != nullptr && field->set) {
            field->set(*component, Value(ComponentRef(animator)));
        }
    }
}

void PlayerPrefabs::OnEnable() {
    screen::ShowAll(player, false);
    const int form = keys::Read(keys::MyPlayer);
    if (form >= 0 && form < static_cast<int>(player.size())) PointRiderIK(player[static_cast<std::size_t>(form)]);
    ShowEntry(player, form, true);
}

VARN_REGISTER(PlayerPrefabs, Component) {
    type.Field("player", &PlayerPrefabs::player);
}

}  // namespace varn
