#include "vehicles/Varn_CamFollow.h"

#include "platform/engine/Reflect.h"

namespace varn {

Ref<Varn_CamFollow> Varn_CamFollow::_instance;

void Varn_CamFollow::OnCreate() {
    _instance = Ref<Varn_CamFollow>(this);
}

VARN_REGISTER(Varn_CamFollow, Component) {
    type.Field("target", &Varn_CamFollow::target);
    type.Instance(&Varn_CamFollow::_instance);
}

}  // namespace varn
