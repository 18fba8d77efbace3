/*
 * Shows and hides the rope counter's panel and writes its label, keeping a cached visibility flag
 * so that repeated requests cost nothing.
 */
#include "traversal/gvGrapplingRopeUI.h"

#include <string>

#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace varn {

void gvGrapplingRopeUI::OnCreate() {
    SceneObject* panel = background.Get();
    // The flag starts from the panel's real state; a wrong start would make the first needed
    // SetActive return early.
    isActivated = panel != nullptr && panel->ActiveSelf();
}

void gvGrapplingRopeUI::SetActive(bool active) {
    // The rope's Update asks for this each frame, so an unchanged value must leave early.
    if (active == isActivated) return;
    isActivated = active;
    if (SceneObject* panel = background.Get()) panel->SetActive(active);
}

void gvGrapplingRopeUI::UpdateAmount(int current, int max) {
    if (Text* label = amountText.Get()) label->text = std::to_string(current) + "/" + std::to_string(max);
}

VARN_REGISTER(gvGrapplingRopeUI, Component) {
    type.Field("background", &gvGrapplingRopeUI::background);
    type.Field("amountText", &gvGrapplingRopeUI::amountText);
    type.Field("isActivated", &gvGrapplingRopeUI::isActivated);
    type.Operation("SetActive", &gvGrapplingRopeUI::SetActive);
}

}  // namespace varn
