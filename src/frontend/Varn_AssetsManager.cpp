#include "frontend/Varn_AssetsManager.h"

#include "platform/engine/Reflect.h"

namespace varn {

Ref<Varn_AssetsManager> Varn_AssetsManager::ins;

void Varn_AssetsManager::OnCreate() {
    ins = Ref<Varn_AssetsManager>(this);
}

VARN_REGISTER(Varn_AssetsManager, Component) {
    type.Field("HouseBuyStatement", &Varn_AssetsManager::HouseBuyStatement);
    type.Field("BedRoomState", &Varn_AssetsManager::BedRoomState);
    type.Field("TvLaunchState", &Varn_AssetsManager::TvLaunchState);
    type.Field("BathRoomState", &Varn_AssetsManager::BathRoomState);
    type.Field("GymState", &Varn_AssetsManager::GymState);
    type.Field("ShowRoomState", &Varn_AssetsManager::ShowRoomState);
    type.Instance(&Varn_AssetsManager::ins);
}

}  // namespace varn
