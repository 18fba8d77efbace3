#include "vehicles/Varn_BrakeFuncationality.h"

#include "platform/engine/Reflect.h"

namespace varn {

Ref<Varn_BrakeFuncationality> Varn_BrakeFuncationality::ins;

void Varn_BrakeFuncationality::OnEnable() {
    ins = Ref<Varn_BrakeFuncationality>(this);
}

VARN_REGISTER(Varn_BrakeFuncationality, Component) {
    type.Field("Car", &Varn_BrakeFuncationality::Car);
    type.Instance(&Varn_BrakeFuncationality::ins);
}

}  // namespace varn
