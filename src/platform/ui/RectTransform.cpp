/*
 * Computes where interface objects lie on the canvas by passing a Frame (origin, scale, local
 * rectangle) down from the layout root, each object deriving its own from its parent's. The public
 * rectangle queries all go through FrameOf, which recurses up the parents and then builds frames
 * on the way back. A RectTransform keeps its layout values and the Transform's position in step:
 * setters write the Transform, and reads first take over a position changed from outside. Those
 * reads are const but can still change the mutable fields and the Transform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiService.h"

namespace varn {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vec2 XY(Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

Vec2 RectTransform::Frame::ToCanvas(Vec2 localPoint) const {
    return origin + Mul(scale, localPoint);
}

Rect RectTransform::Frame::CanvasRect() const {
    return Rect::FromCorners(ToCanvas(local.Min()), ToCanvas(local.Max()));
}

// The canvas's local zero is its centre, while canvas coordinates start at the bottom-left corner.
// For 800 x 600 the origin is (400, 300) and the local rectangle runs from (-400, -300) to (400,
// 300), so its corners map to (0, 0) and (800, 600).
RectTransform::Frame RectTransform::RootFrame(Vec2 canvasSize) {
    Frame frame;
    frame.origin = canvasSize * 0.5f;
    frame.local = Rect(-canvasSize.x * 0.5f, -canvasSize.y * 0.5f, canvasSize.x, canvasSize.y);
    return frame;
}

bool RectTransform::IsLayoutRoot(const SceneObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas();
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const SceneObject& child) {
    if (const RectTransform* rect = child.GetComponent<RectTransform>()) return rect->OwnFrame(parent);
    const Transform& t = child.GetTransform();
    const Vec2 offset = XY(t.LocalPosition());
    const Vec2 scale = XY(t.LocalScale());
    Frame frame;
    frame.origin = parent.ToCanvas(offset);
    frame.scale = Mul(parent.scale, scale);
    // The parent's rectangle, carried along by the plain object's own offset and scale.
    frame.local = parent.local;
    return frame;
}

RectTransform::Frame RectTransform::FrameOf(const SceneObject& object, Vec2 canvasSize) {
    // The root test comes before the parent lookup, so objects above the root canvas don't move or
    // scale the layout. A canvas that IsRootCanvas rejects is laid out like any other object.
    // Without a root, the recursion ends at the parentless object, which is placed inside a frame
    // of the whole canvas.
    if (IsLayoutRoot(object)) return RootFrame(canvasSize);
    const SceneObject* parent = object.Parent();
    const Frame parentFrame = parent != nullptr ? FrameOf(*parent, canvasSize) : RootFrame(canvasSize);
    return ChildFrame(parentFrame, object);
}

// The walk doesn't stop at the first canvas: each one found higher up replaces the last, so an
// object under nested canvases gets the size of the outermost.
Vec2 RectTransform::CanvasSizeOf(const SceneObject& object) {
    const Canvas* topmost = nullptr;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (const Canvas* canvas = o->GetComponent<Canvas>()) topmost = canvas;
    }
    if (topmost != nullptr) return topmost->Size();
    return object.OwnerEngine().Service<UiService>().ScreenSize();
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* topmost = nullptr;
    for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        if (Canvas* canvas = o->GetComponent<Canvas>()) topmost = canvas;
    }
    return topmost;
}

// Finds the point, in the parent's local coordinates, from which the anchored position is
// measured. For a parent spanning x -100 to 100 with anchors 0.25 and 0.75, the area is -50 to 50;
// pivot 0 names -50, pivot 0.5 names 0 and pivot 1 names 50.
Vec2 RectTransform::AnchorReference(const Rect& parentLocal) const {
    const Vec2 areaMin = parentLocal.Min() + Mul(parentLocal.Size(), anchorMin_);
    const Vec2 areaMax = parentLocal.Min() + Mul(parentLocal.Size(), anchorMax_);
    return Lerp2(areaMin, areaMax, pivot_);
}

RectTransform::Frame RectTransform::OwnFrame(const Frame& parent) const {
    // This has to come before anchoredPosition_ is used below, or an object moved through its
    // Transform would be laid out at its old place.
    AdoptTransform(parent.local);
    const Vec2 areaSize = Mul(parent.local.Size(), anchorMax_ - anchorMin_);
    // With anchors at 0 and 1 in a parent 200 wide, a sizeDelta of -20 gives 180; with both
    // anchors at one point the area is 0 and sizeDelta is the whole size.
    const Vec2 size = areaSize + sizeDelta_;
    const Vec2 pivotInParent = AnchorReference(parent.local) + anchoredPosition_;
    Frame frame;
    frame.origin = parent.ToCanvas(pivotInParent);
    frame.scale = Mul(parent.scale, XY(GetTransform().LocalScale()));
    // Placing the pivot at local zero makes the scale act about the pivot. A width of 100 with
    // pivot 0.25 spans -25 to 75.
    frame.local = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    return frame;
}

// Starts from the parent and never asks for this object's own frame, so it can be used before this
// object's Transform has been adopted or written.
RectTransform::Frame RectTransform::ParentFrame() const {
    const Vec2 canvasSize = CanvasSizeOf(Object());
    const SceneObject* parent = Object().Parent();
    return parent != nullptr ? FrameOf(*parent, canvasSize) : RootFrame(canvasSize);
}

void RectTransform::AdoptTransform(const Rect& parentLocal) const {
    if (!written_) {
        // The layout values are the truth from the start: a fresh RectTransform places
        // its object rather than reading where the Transform happened to be.
        WriteTransform(parentLocal);
        return;
    }
    const Vec2 current = XY(GetTransform().LocalPosition());
    // An unmoved Transform leaves the anchored position alone, even if the parent's rectangle has
    // changed size since the last write. The frame then follows the anchors, not the stored
    // Transform position.
    if (current == writtenLocal_) return;
    // The inverse of WriteTransform: with the reference point at 50 and the Transform moved to 80,
    // the anchored position becomes 30.
    anchoredPosition_ = current - AnchorReference(parentLocal);
    writtenLocal_ = current;
}

void RectTransform::WriteTransform(const Rect& parentLocal) const {
    Transform& t = GetTransform();
    const Vec2 position = AnchorReference(parentLocal) + anchoredPosition_;
    t.SetLocalPosition({position.x, position.y, t.LocalPosition().z});
    // Remembering exactly what was written is how AdoptTransform later tells an outside move from
    // its own write.
    writtenLocal_ = position;
    written_ = true;
}

void RectTransform::WriteTransform() const {
    WriteTransform(ParentFrame().local);
}

Vec2 RectTransform::AnchoredPosition() const {
    AdoptTransform(ParentFrame().local);
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    SetAnchors(anchor, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 anchor) {
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    const Rect parentLocal = ParentFrame().local;
    // Adoption must use the old anchors, since an outside move is measured from the old reference
    // point. After the change, the anchored position is kept and the object moves with its new
    // reference.
    AdoptTransform(parentLocal);
    anchorMin_ = min;
    anchorMax_ = max;
    WriteTransform(parentLocal);
}

void RectTransform::SetPivot(Vec2 pivot) {
    const Rect parentLocal = ParentFrame().local;
    AdoptTransform(parentLocal);
    // The anchored position stays, so the rectangle shifts around it. With both anchors at one
    // point and width 100, going from pivot 0.5 to 0 moves the span from -50..50 to 0..100 about
    // the same position.
    pivot_ = pivot;
    WriteTransform(parentLocal);
}

void RectTransform::SetSizeDelta(Vec2 size) {
    const Rect parentLocal = ParentFrame().local;
    AdoptTransform(parentLocal);
    sizeDelta_ = size;
    WriteTransform(parentLocal);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // No adoption here: the new value replaces whatever an outside move would have given.
    anchoredPosition_ = position;
    WriteTransform();
}

void RectTransform::SetCentered(Vec2 position, Vec2 size) {
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    sizeDelta_ = size;
    anchoredPosition_ = position;
    WriteTransform();
}

void RectTransform::SetStretched(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // Insets of 10 left and 30 right give sizeDelta.x -40 and anchored x -10. In a parent spanning
    // -100 to 100 the width is 160 and the centre is -10, so the rectangle runs from -90 to 70,
    // which is 10 and 30 in from the edges.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    WriteTransform();
}

Rect RectTransform::WorldRect(Vec2 canvasSize) const {
    return FrameOf(Object(), canvasSize).CanvasRect();
}

Rect RectTransform::WorldRect() const {
    return WorldRect(CanvasSizeOf(Object()));
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = RootCanvas();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const Rect r = WorldRect();
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

Rect RectTransform::LocalRect() const {
    return FrameOf(Object(), CanvasSizeOf(Object())).local;
}

VARN_REGISTER(RectTransform, Component) {
    // The anchored position last: it is measured from the anchors and the pivot.
    type.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
    type.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
    type.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
    type.Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
    type.Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace varn
