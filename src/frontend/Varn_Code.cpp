/*
 * Registers the cheat code's two text fields by name; it adds no behaviour.
 */
#include "frontend/Varn_Code.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(Varn_Code, Component) {
    type.Field("cheatcodenum", &Varn_Code::cheatcodenum);
    type.Field("category", &Varn_Code::category);
}

}  // namespace varn
