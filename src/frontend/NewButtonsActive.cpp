/*
 * Switches newBtn off on every enable; nothing here turns it back on.
 */
#include "frontend/NewButtonsActive.h"

#include "frontend/ScreenKit.h"
#include "platform/engine/Reflect.h"

namespace varn {

void NewButtonsActive::OnEnable() {
    screen::Show(newBtn, false);
}

VARN_REGISTER(NewButtonsActive, Component) {
    type.Field("newBtn", &NewButtonsActive::newBtn);
}

}  // namespace varn
