#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace varn {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of an interface drawn over the screen. Its own object's rectangle is the
// whole canvas, whatever its RectTransform says; the interface under it is laid out in
// canvas units, which become screen pixels by ScaleFactor().
//
// ScaleWithScreenSize (the default) makes the canvas the reference resolution when the
// screen has the reference shape; otherwise the scale follows the screen's width
// (matchWidthOrHeight 0), its height (1) or a blend between them (measured
// logarithmically, so halving one side and doubling the other balance out).
// ConstantPixelSize uses `scaleFactor` as is.
//
// A canvas inside another canvas is laid out as an ordinary child of it. Disabling the
// component hides its interface and takes it out of hit tests.
class Canvas : public Component {
    VARN_COMPONENT(Canvas)

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    // Canvases draw in increasing order (ties in scene order); later ones are on top.
    int sortingOrder = 0;

    // Screen pixels per canvas unit, for the current screen size (UiService).
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 Size() const;
    // True when no canvas sits above this one.
    bool IsRootCanvas() const;
};

}  // namespace varn
