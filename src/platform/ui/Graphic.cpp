/*
 * Looks up the rectangle component on each call rather than caching it, and registers the fields
 * that graphics share.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace varn {

RectTransform* Graphic::GetRectTransform() const {
    return Object().GetComponent<RectTransform>();
}

VARN_REGISTER(Graphic, Component) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace varn
