/*
 * Ties the listed panels to this component's enabled state: enabling hides them, disabling shows
 * them all, whatever state each was in before.
 */
#include "frontend/PanelHandler.h"

#include "frontend/ScreenKit.h"
#include "platform/engine/Reflect.h"

namespace varn {

void PanelHandler::OnEnable() {
    screen::ShowAll(Panels, false);
}

void PanelHandler::OnDisable() {
    screen::ShowAll(Panels, true);
}

VARN_REGISTER(PanelHandler, Component) {
    type.Field("Panels", &PanelHandler::Panels);
}

}  // namespace varn
