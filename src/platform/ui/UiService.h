#pragma once

#include <functional>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace varn {

class Canvas;
class Component;
class Engine;
class Graphic;
class SceneObject;

// The interface of one engine as a whole: the screen size, the draw order of every
// graphic, hit tests, and the pointer events that the client and the scenario runner feed
// in (screen pixels from the bottom-left corner).
//
// Draw order: root canvases by sorting order (ties in scene order), and within a canvas
// its objects depth first in scene order, parents before children; later graphics are on
// top. Only active objects and active, enabled canvases and graphics take part, and a
// RectMask clips what lies under it.
//
// Pointer events are dispatched at once, to the handlers described in PointerHandler.h;
// bindings they trigger run inside the call.
class UiService : public EngineService {
public:
    static constexpr int kMousePointer = -1;
    // Screen pixels a pressed pointer must move before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    struct DrawItem {
        Graphic& graphic;
        Canvas& canvas;
        // The graphic's rectangle and the clip of the masks above it, in screen pixels.
        Rect screenRect;
        Rect clip;
    };
    using DrawVisitor = std::function<void(const DrawItem&)>;

    UiService();
    // The interface of the component's engine, or of the current engine.
    static UiService& Of(const Component& component);
    static UiService& Current();

    Vec2 ScreenSize() const { return screenSize_; }
    // A size that is not positive in both directions is reported and ignored.
    void SetScreenSize(Vec2 size);

    // Every visible graphic in draw order.
    void VisitGraphics(const DrawVisitor& visitor);
    // The topmost graphic that catches the pointer at a screen point (raycastTarget set,
    // inside its rectangle and its masks), or null.
    Graphic* HitTest(Vec2 screenPoint);
    bool IsPointerOverUi(Vec2 screenPoint) { return HitTest(screenPoint) != nullptr; }

    void PointerDown(int pointerId, Vec2 screenPoint);
    void PointerMove(int pointerId, Vec2 screenPoint);
    void PointerUp(int pointerId, Vec2 screenPoint);
    bool IsPointerDown(int pointerId) const;
    // A press and release of the mouse at one point.
    void Click(Vec2 screenPoint);
    // The mouse pressed at `from`, moved to `to` in `steps` equal moves, released there.
    void Drag(Vec2 from, Vec2 to, int steps = 1);

    // The object that would take an event of this kind for a pointer over `from`: the
    // first of `from` and its parents with an active, enabled handler of the kind.
    static SceneObject* FindHandlerObject(SceneObject* from, PointerEventKind kind);

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        ObjectRef pressHandler;
        ObjectRef clickHandler;
        ObjectRef dragHandler;
    };

    template <class Visitor>
    void ForEachGraphic(Visitor& visitor);
    template <class Visitor>
    void VisitObject(SceneObject& object, const RectTransform::Frame& frame, Rect clip, Canvas& canvas, float scale,
                     Visitor& visitor);
    void CollectRootCanvases();
    void CollectRootCanvases(SceneObject& object);
    static void Deliver(const ObjectRef& target, PointerEventKind kind, const PointerEvent& event);
    Pointer* FindPointer(int pointerId);
    const Pointer* FindPointer(int pointerId) const;
    Pointer& AcquirePointer(int pointerId);
    PointerEvent MakeEvent(const Pointer& pointer, Vec2 position) const;
    void BeginDragIfMovedFar(Pointer& pointer, const PointerEvent& event);

    Engine* engine_;
    Vec2 screenSize_{1280, 720};
    std::vector<Canvas*> rootCanvases_;
    std::vector<Pointer> pointers_;
};

}  // namespace varn
