/*
 * Hangs a button's visibility on this component being enabled and disabled, and picks the controls
 * to restore from the stored MyPlayer value.
 */
#include "frontend/CutsceneHandle.h"

#include "frontend/ScreenKit.h"
#include "frontend/Varn_HandleManager.h"
#include "keys/PrefKeys.h"
#include "platform/engine/Reflect.h"

namespace varn {

void CutsceneHandle::OnEnable() {
    screen::Show(newBtn, false);
}

void CutsceneHandle::OnDisable() {
    screen::Show(newBtn, true);
    // The button is already back by now, so a missing hub or unknown form skips only the control
    // entry.
    Varn_HandleManager* hub = Varn_HandleManager::ins.Get();
    if (hub == nullptr) return;
    if (const std::vector<ObjectRef>* generic = hub->GenericControlOf(keys::Read(keys::MyPlayer))) {
        screen::ShowEntry(*generic, kGenericEntryAfterCutscene, true, "Varn_HandleManager.GenericControl");
    }
}

VARN_REGISTER(CutsceneHandle, Component) {
    type.Field("newBtn", &CutsceneHandle::newBtn);
}

}  // namespace varn
