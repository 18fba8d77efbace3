/*
 * Derives the scale between canvas units and screen pixels from the current screen size on each
 * call, caching nothing, so a resized screen takes effect at once.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/UiService.h"

namespace varn {

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const Vec2 screen = UiService::Of(*this).ScreenSize();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // On a 2560 x 720 screen with a 1280 x 720 reference, the logarithms are 1 and 0; a match of
    // 0.5 gives 2^0.5, about 1.41.
    return std::exp2(MathUtil::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vec2 Canvas::Size() const {
    return UiService::Of(*this).ScreenSize() / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = Object().Parent();
    // The search starts at the parent so that this canvas does not find itself.
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

VARN_REGISTER(Canvas, Component) {
    type.Field("scaleMode", &Canvas::scaleMode);
    type.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    type.Field("scaleFactor", &Canvas::scaleFactor);
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace varn
