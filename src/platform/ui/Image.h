#pragma once

#include <memory>

#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace varn {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or a plain colour when it has none) stretched over the object's rectangle,
// tinted by the colour. A Filled image shows only the fillAmount part of itself, growing
// from fillOrigin: for Horizontal 0 is the left edge and 1 the right, for Vertical 0 the
// bottom and 1 the top; the radial methods sweep an angle from the origin corner or edge
// (clockwise when fillClockwise).
class Image : public Graphic {
    VARN_COMPONENT(Image)

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Always within 0..1: values outside are clamped; a non-number is reported and read as 0.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The part of a rectangle that a Horizontal or Vertical fill shows (the whole
    // rectangle for other types and methods).
    Rect FilledRect(const Rect& full) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace varn
