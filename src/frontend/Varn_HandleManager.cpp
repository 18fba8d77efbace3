#include "frontend/Varn_HandleManager.h"

#include "platform/engine/Reflect.h"

namespace varn {

Ref<Varn_HandleManager> Varn_HandleManager::ins;

void Varn_HandleManager::OnCreate() {
    ins = Ref<Varn_HandleManager>(this);
}

std::vector<ObjectRef>* Varn_HandleManager::EnterButtonsOf(int form) {
    switch (form) {
        case 0:
            return &EnterButtons;
        case 1:
            return &EnterButtonsYeti;
        case 2:
            return &EnterButtonsBull;
        case 3:
            return &EnterButtonsTiger;
        case 4:
            return &EnterButtonsReal;
        default:
            return nullptr;
    }
}

std::vector<ObjectRef>* Varn_HandleManager::GenericControlOf(int form) {
    switch (form) {
        case 0:
            return &GenericControl;
        case 1:
            return &GenericControlYeti;
        case 2:
            return &GenericControlBull;
        case 3:
            return &GenericControlTiger;
        case 4:
            return &GenericControlReal;
        default:
            return nullptr;
    }
}

VARN_REGISTER(Varn_HandleManager, Component) {
    type.Field("EnterButtons", &Varn_HandleManager::EnterButtons);
    type.Field("EnterButtonsYeti", &Varn_HandleManager::EnterButtonsYeti);
    type.Field("EnterButtonsBull", &Varn_HandleManager::EnterButtonsBull);
    type.Field("EnterButtonsTiger", &Varn_HandleManager::EnterButtonsTiger);
    type.Field("EnterButtonsReal", &Varn_HandleManager::EnterButtonsReal);
    type.Field("GenericControl", &Varn_HandleManager::GenericControl);
    type.Field("GenericControlYeti", &Varn_HandleManager::GenericControlYeti);
    type.Field("GenericControlBull", &Varn_HandleManager::GenericControlBull);
    type.Field("GenericControlTiger", &Varn_HandleManager::GenericControlTiger);
    type.Field("GenericControlReal", &Varn_HandleManager::GenericControlReal);
    type.Field("MissionCarControl", &Varn_HandleManager::MissionCarControl);
    type.Instance(&Varn_HandleManager::ins);
}

}  // namespace varn
