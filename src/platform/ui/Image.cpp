/*
 * Keeps the fill amount within range and works out which part of a rectangle a straight fill
 * covers. The reflected fillAmount goes through the setter, so values set by name are checked too.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"

namespace varn {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Warning("Image on '" + Object().Name() + "': fill amount is not a number; using 0");
        amount = 0.0f;
    }
    fillAmount_ = MathUtil::Clamp01(amount);
}

Rect Image::FilledRect(const Rect& full) const {
    if (type != ImageType::Filled) return full;
    const bool fromFarEdge = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        const float width = full.width * fillAmount_;
        // The far edge stays fixed: for x 10, width 200 and fill 0.25, the width is 50 and x
        // becomes 160.
        return {fromFarEdge ? full.x + full.width - width : full.x, full.y, width, full.height};
    }
    if (fillMethod == FillMethod::Vertical) {
        const float height = full.height * fillAmount_;
        return {full.x, fromFarEdge ? full.y + full.height - height : full.y, full.width, height};
    }
    // Radial fills cover no upright rectangle, so they get the full one.
    return full;
}

VARN_REGISTER(Image, Graphic) {
    type.Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
    type.Field("type", &Image::type);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillOrigin", &Image::fillOrigin);
    type.Field("fillClockwise", &Image::fillClockwise);
    type.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace varn
