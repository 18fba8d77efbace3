#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

namespace varn {

class Canvas;

// The layout of an interface object inside its parent's rectangle, in canvas units
// (y up, origin at the canvas's bottom-left corner).
//
// The anchors (0..1 of the parent's rectangle) give a reference area; the object's size
// is that area's size plus sizeDelta, and its pivot (0..1 of its own rectangle) sits at
// anchoredPosition from the point of the reference area that the pivot names. With both
// anchors at one point the size is sizeDelta. The parent's rectangle is the parent's own
// RectTransform, or the whole canvas for the canvas's object; a parent without one passes
// its own parent's rectangle on, moved and scaled by its transform (a plain group). The object's transform
// scale (x, y) scales its rectangle and its children about the pivot; rotation is not
// part of the layout.
//
// The layout values are authoritative; the object's Transform local position mirrors the
// pivot's position in the parent (x, y; z is left alone), and is written whenever a layout
// value is set. Moving the Transform instead (a tween, a saved pose put back) is taken
// over by the anchored position the next time the layout is read.
class RectTransform : public Component {
    VARN_COMPONENT(RectTransform)

    // Where an object's local coordinates sit on the canvas: canvas = origin + scale * local.
    struct Frame {
        Vec2 origin;
        Vec2 scale{1, 1};
        // The object's rectangle in its own coordinates (its pivot at 0, 0), unscaled.
        Rect local;
        Rect CanvasRect() const;
        Vec2 ToCanvas(Vec2 localPoint) const;
    };

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const;

    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 size);
    void SetAnchoredPosition(Vec2 position);
    // Anchors at the parent's centre, the given size, centred at the position.
    void SetCentered(Vec2 position, Vec2 size);
    // Anchors at the parent's corners with the given insets: the rectangle follows the
    // parent's size.
    void SetStretched(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle on a canvas of the given size.
    Rect WorldRect(Vec2 canvasSize) const;
    // The rectangle on its own canvas (the screen size when it has none).
    Rect WorldRect() const;
    // The rectangle in screen pixels (WorldRect times the canvas's scale).
    Rect ScreenRect() const;
    // The object's own rectangle in its own coordinates (pivot at 0, 0), unscaled.
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }

    // The topmost canvas above (or on) this object, null when there is none.
    Canvas* RootCanvas() const;

    // ---- layout for the interface service ----
    // The frame of the whole canvas.
    static Frame RootFrame(Vec2 canvasSize);
    // The frame of an object whose parent's frame is given (any object: with or without a
    // RectTransform, the root canvas included).
    static Frame ChildFrame(const Frame& parent, const SceneObject& child);
    // The frame of any object on a canvas of the given size.
    static Frame FrameOf(const SceneObject& object, Vec2 canvasSize);
    // The canvas units of the object's canvas (the screen size when it has none).
    static Vec2 CanvasSizeOf(const SceneObject& object);
    // True when the object's Canvas makes it the root of the layout.
    static bool IsLayoutRoot(const SceneObject& object);

private:
    Vec2 AnchorReference(const Rect& parentLocal) const;
    Frame ParentFrame() const;
    // Takes over a Transform position changed from outside since the last write.
    void AdoptTransform(const Rect& parentLocal) const;
    void WriteTransform(const Rect& parentLocal) const;
    void WriteTransform() const;
    Frame OwnFrame(const Frame& parent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    mutable Vec2 writtenLocal_{};
    mutable bool written_ = false;
};

}  // namespace varn
