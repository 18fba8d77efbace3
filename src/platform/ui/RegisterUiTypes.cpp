/*
 * Runs the engine, input and render registrations, then asks each interface component class for
 * its StaticType, so one call to RegisterUiTypes covers all four groups.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/engine/RegisterEngineTypes.h"
#include "platform/input/RegisterInputTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventTrigger.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchStick.h"

namespace varn {

void RegisterUiTypes() {
    RegisterEngineTypes();
    RegisterInputTypes();
    RegisterRenderTypes();
    // The list is kept by hand in alphabetical order, not base first: a component added to this
    // group needs its own line and include. Base classes are listed as well, as Selectable is
    // beside Slider.
    Button::StaticType();
    Canvas::StaticType();
    Graphic::StaticType();
    Image::StaticType();
    PointerEventTrigger::StaticType();
    RectMask::StaticType();
    RectTransform::StaticType();
    ScrollRect::StaticType();
    Selectable::StaticType();
    Slider::StaticType();
    Text::StaticType();
    TouchButton::StaticType();
    TouchStick::StaticType();
}

}  // namespace varn
