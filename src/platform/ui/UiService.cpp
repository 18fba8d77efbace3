/*
 * Walks the scene's canvases to find what is drawn where, and turns raw pointer input into handler
 * calls on scene objects. Drawing and hit testing share one traversal, so the graphic found under
 * a point is the last one drawn there. A press picks its handler objects, moves may turn it into a
 * drag, and the release closes it with Up, Click or EndDrag. Handlers can call back into the
 * service, so targets are kept as ObjectRef and pointers are looked up again after handlers have
 * run.
 */
#include "platform/ui/UiService.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"

namespace varn {
namespace {

Rect ScaleRect(const Rect& r, float scale) {
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

// A component qualifies when it is active and its mask has the bit of the kind. Overriding a
// callback without reporting its bit in HandledPointerEvents leaves that callback uncalled.
PointerHandler* HandlerOf(Component& component, PointerEventKind kind) {
    if (!component.IsActiveAndEnabled()) return nullptr;
    auto* handler = dynamic_cast<PointerHandler*>(&component);
    if (handler == nullptr || (handler->HandledPointerEvents() & PointerBit(kind)) == 0) return nullptr;
    return handler;
}

void Call(PointerHandler& handler, PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::Down:
            handler.OnPointerDown(event);
            break;
        case PointerEventKind::Up:
            handler.OnPointerUp(event);
            break;
        case PointerEventKind::Click:
            handler.OnPointerClick(event);
            break;
        case PointerEventKind::BeginDrag:
            handler.OnBeginDrag(event);
            break;
        case PointerEventKind::Drag:
            handler.OnDrag(event);
            break;
        case PointerEventKind::EndDrag:
            handler.OnEndDrag(event);
            break;
    }
}

}  // namespace

// The engine that is current at construction is the one whose roots are walked later, so the
// service must be created while its own engine is current.
UiService::UiService() : engine_(&Engine::Current()) {
    rootCanvases_.reserve(16);
    pointers_.reserve(10);
}

UiService& UiService::Of(const Component& component) {
    return component.Object().OwnerEngine().Service<UiService>();
}

UiService& UiService::Current() {
    return Engine::Current().Service<UiService>();
}

void UiService::SetScreenSize(Vec2 size) {
    // The test is negated so that NaN is refused too: a comparison with NaN is false, which makes
    // the whole condition true.
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        Log::Error("UiService: screen size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   " is not positive; keeping " + std::to_string(screenSize_.x) + " x " +
                   std::to_string(screenSize_.y));
        return;
    }
    screenSize_ = size;
}

// ---------------------------------------------------------------- draw order

void UiService::CollectRootCanvases(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        // Canvases below this one are laid out inside it, not on their own.
        if (canvas->IsActiveAndEnabled()) rootCanvases_.push_back(canvas);
        // Reached for a disabled canvas as well, so everything below it is skipped, nested
        // canvases included.
        return;
    }
    const std::vector<SceneObject*>& children = object.Children();
    for (std::size_t i = 0; i < children.size(); ++i) CollectRootCanvases(*children[i]);
}

// The list is refilled for each traversal, so changes to activity or sortingOrder count from the
// next draw or hit test. It is a shared member: a visitor that starts another traversal refills it
// under the outer loop.
void UiService::CollectRootCanvases() {
    rootCanvases_.clear();
    const std::vector<SceneObject*>& roots = engine_->Roots();
    for (std::size_t i = 0; i < roots.size(); ++i) CollectRootCanvases(*roots[i]);
    // A stable insertion sort: few canvases, scene order kept for ties, and no allocation.
    for (std::size_t i = 1; i < rootCanvases_.size(); ++i) {
        Canvas* moving = rootCanvases_[i];
        std::size_t j = i;
        // Strictly greater keeps ties in place: orders 5, 1, 5 become 1, 5, 5 with the first 5
        // still ahead of the second.
        for (; j > 0 && rootCanvases_[j - 1]->sortingOrder > moving->sortingOrder; --j) {
            rootCanvases_[j] = rootCanvases_[j - 1];
        }
        rootCanvases_[j] = moving;
    }
}

// Layout is done in canvas units and multiplied by the scale: at scale 2, a rectangle at (10, 20)
// of 100 x 50 becomes (20, 40) and 200 x 100 pixels. The clip is passed by value, so a mask
// narrows it for this object and its descendants but not for its siblings.
template <class Visitor>
void UiService::VisitObject(SceneObject& object, const RectTransform::Frame& frame, Rect clip, Canvas& canvas,
                            float scale, Visitor& visitor) {
    const Rect screenRect = ScaleRect(frame.CanvasRect(), scale);
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsActiveAndEnabled()) {
        clip = Rect::Intersection(clip, screenRect);
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i));
        if (graphic != nullptr && graphic->IsActiveAndEnabled()) visitor(DrawItem{*graphic, canvas, screenRect, clip});
    }
    const std::vector<SceneObject*>& children = object.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = *children[i];
        if (!child.ActiveInHierarchy()) continue;
        VisitObject(child, RectTransform::ChildFrame(frame, child), clip, canvas, scale, visitor);
    }
}

template <class Visitor>
void UiService::ForEachGraphic(Visitor& visitor) {
    CollectRootCanvases();
    const Rect screen{0, 0, screenSize_.x, screenSize_.y};
    for (std::size_t i = 0; i < rootCanvases_.size(); ++i) {
        Canvas& canvas = *rootCanvases_[i];
        const float scale = canvas.ScaleFactor();
        // Dividing by the scale gives the root its size in canvas units, 640 x 360 for a 1280 x
        // 720 screen at scale 2. The scale must not be zero.
        VisitObject(canvas.Object(), RectTransform::RootFrame(screenSize_ / scale), screen, canvas, scale, visitor);
    }
}

void UiService::VisitGraphics(const DrawVisitor& visitor) {
    ForEachGraphic(visitor);
}

// The traversal runs from back to front, so each match overwrites the one before and the last is
// on top. Testing the clip as well keeps a child that is scrolled out of its mask from catching
// the pointer.
Graphic* UiService::HitTest(Vec2 screenPoint) {
    Graphic* topmost = nullptr;
    auto visitor = [&](const DrawItem& item) {
        if (item.graphic.raycastTarget && item.screenRect.Contains(screenPoint) && item.clip.Contains(screenPoint)) {
            topmost = &item.graphic;
        }
    };
    ForEachGraphic(visitor);
    return topmost;
}

// ---------------------------------------------------------------- pointer events

SceneObject* UiService::FindHandlerObject(SceneObject* from, PointerEventKind kind) {
    for (SceneObject* object = from; object != nullptr; object = object->Parent()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            // The object is returned rather than the component, because Deliver calls each handler
            // of the kind on that object.
            if (HandlerOf(*object->ComponentAt(i), kind) != nullptr) return object;
        }
    }
    return nullptr;
}

// Stays on the target object and does not go on to its parents. A reference that yields no object
// delivers nothing, so callers need not test for it.
void UiService::Deliver(const ObjectRef& target, PointerEventKind kind, const PointerEvent& event) {
    // Each step re-reads the object: a handler may destroy or hide it, or add components.
    for (std::size_t i = 0;; ++i) {
        SceneObject* object = target.Get();
        if (object == nullptr || i >= object->ComponentCount()) return;
        if (PointerHandler* handler = HandlerOf(*object->ComponentAt(i), kind)) Call(*handler, kind, event);
    }
}

// Released records stay in the list as free slots, so an equal id alone is not a match; the record
// must also be down.
UiService::Pointer* UiService::FindPointer(int pointerId) {
    for (Pointer& pointer : pointers_) {
        if (pointer.down && pointer.id == pointerId) return &pointer;
    }
    return nullptr;
}

const UiService::Pointer* UiService::FindPointer(int pointerId) const {
    // The other overload changes nothing, so its search can be reused by casting const away.
    return const_cast<UiService*>(this)->FindPointer(pointerId);
}

// Reuses a released slot before growing the list, and resets it so that no drag flag or handler of
// an earlier press survives. The slot counts as free until the caller sets down. Growing may move
// the records, so a Pointer reference held across this call can dangle.
UiService::Pointer& UiService::AcquirePointer(int pointerId) {
    for (Pointer& pointer : pointers_) {
        if (!pointer.down) {
            pointer = Pointer{};
            pointer.id = pointerId;
            return pointer;
        }
    }
    pointers_.push_back(Pointer{});
    pointers_.back().id = pointerId;
    return pointers_.back();
}

// The delta is taken from lastPosition, so the event must be made before that is updated: last x
// 100 and new x 112 give 12, but 0 after the update.
PointerEvent UiService::MakeEvent(const Pointer& pointer, Vec2 position) const {
    PointerEvent event;
    event.pointerId = pointer.id;
    event.position = position;
    event.pressPosition = pointer.pressPosition;
    event.delta = position - pointer.lastPosition;
    return event;
}

bool UiService::IsPointerDown(int pointerId) const {
    return FindPointer(pointerId) != nullptr;
}

// The handler objects are chosen at the press and kept until the release, so a finger that slides
// off a button still sends it the Up.
void UiService::PointerDown(int pointerId, Vec2 screenPoint) {
    // A press without the release of the previous one (a lost event) ends that one first.
    if (FindPointer(pointerId) != nullptr) PointerUp(pointerId, screenPoint);
    Graphic* hit = HitTest(screenPoint);
    SceneObject* hitObject = hit != nullptr ? &hit->Object() : nullptr;
    SceneObject* downHandler = FindHandlerObject(hitObject, PointerEventKind::Down);
    SceneObject* clickHandler = FindHandlerObject(hitObject, PointerEventKind::Click);
    SceneObject* dragHandler = FindHandlerObject(hitObject, PointerEventKind::Drag);
    // Drag is searched first through all parents, so a farther object with Drag wins over a nearer
    // one with BeginDrag alone.
    if (dragHandler == nullptr) dragHandler = FindHandlerObject(hitObject, PointerEventKind::BeginDrag);

    Pointer& pointer = AcquirePointer(pointerId);
    pointer.down = true;
    pointer.eligibleForClick = true;
    pointer.pressPosition = screenPoint;
    pointer.lastPosition = screenPoint;
    // Without a Down handler the click object takes the press, and so receives the Up if it
    // handles one.
    pointer.pressHandler = ObjectRef(downHandler != nullptr ? downHandler : clickHandler);
    pointer.clickHandler = ObjectRef(clickHandler);
    pointer.dragHandler = ObjectRef(dragHandler);
    // Copied: a handler may press another pointer, which can move the pointer list.
    const ObjectRef pressTarget = pointer.pressHandler;
    const PointerEvent event = MakeEvent(pointer, screenPoint);
    if (downHandler != nullptr) Deliver(pressTarget, PointerEventKind::Down, event);
}

// Distance is measured from the press, so small moves add up: moves to 4, 8 and 12 pixels start
// the drag at 12. Exactly 10 is enough. Once started, the press can no longer end in a click.
void UiService::BeginDragIfMovedFar(Pointer& pointer, const PointerEvent& event) {
    if (pointer.dragging || !pointer.dragHandler) return;
    if (Vec2::Distance(event.position, pointer.pressPosition) < kDragThreshold) return;
    pointer.dragging = true;
    pointer.eligibleForClick = false;
    // After the first Deliver the pointer reference may be stale, so the rest works from these
    // copies and the id.
    const ObjectRef pressTarget = pointer.pressHandler;
    const ObjectRef dragTarget = pointer.dragHandler;
    const int id = pointer.id;
    // The press belongs to the drag from now on: a button pressed inside a scroll view is
    // released when the view starts to scroll.
    if (!(pressTarget == dragTarget)) {
        pointer.pressHandler = nullptr;
        Deliver(pressTarget, PointerEventKind::Up, event);
    }
    // The Up handler may have released this pointer, and then no drag begins.
    if (FindPointer(id) != nullptr) Deliver(dragTarget, PointerEventKind::BeginDrag, event);
}

void UiService::PointerMove(int pointerId, Vec2 screenPoint) {
    Pointer* pointer = FindPointer(pointerId);
    if (pointer == nullptr) return;
    const PointerEvent event = MakeEvent(*pointer, screenPoint);
    pointer->lastPosition = screenPoint;
    BeginDragIfMovedFar(*pointer, event);
    // Looked up again, since handlers run by the drag start may have released the pointer or moved
    // the list. The move that crosses the threshold sends BeginDrag and then Drag with the same
    // event.
    pointer = FindPointer(pointerId);
    if (pointer != nullptr && pointer->dragging) Deliver(pointer->dragHandler, PointerEventKind::Drag, event);
}

void UiService::PointerUp(int pointerId, Vec2 screenPoint) {
    Pointer* pointer = FindPointer(pointerId);
    if (pointer == nullptr) return;
    // The pointer is released before any handler runs, so that a handler pressing it
    // again starts afresh.
    const Pointer released = *pointer;
    pointer->down = false;
    const PointerEvent event = MakeEvent(released, screenPoint);
    Deliver(released.pressHandler, PointerEventKind::Up, event);
    if (released.eligibleForClick && released.clickHandler) {
        // Tested after the Up was delivered, so a button that its own Up handler hides gets no
        // click. Comparing handler objects rather than graphics lets a press on a button's label
        // and a release on its background count as a click.
        Graphic* hit = HitTest(screenPoint);
        SceneObject* over = FindHandlerObject(hit != nullptr ? &hit->Object() : nullptr, PointerEventKind::Click);
        if (over != nullptr && over == released.clickHandler.Get()) {
            Deliver(released.clickHandler, PointerEventKind::Click, event);
        }
    }
    if (released.dragging) Deliver(released.dragHandler, PointerEventKind::EndDrag, event);
}

void UiService::Click(Vec2 screenPoint) {
    PointerDown(kMousePointer, screenPoint);
    PointerUp(kMousePointer, screenPoint);
}

// Counting from 1 puts the last move on the end point: 0 to 100 in 4 steps visits 25, 50, 75 and
// 100. Ends closer together than the drag threshold start no drag and may click instead.
void UiService::Drag(Vec2 from, Vec2 to, int steps) {
    if (steps < 1) steps = 1;
    PointerDown(kMousePointer, from);
    for (int i = 1; i <= steps; ++i) {
        PointerMove(kMousePointer, Vec2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    PointerUp(kMousePointer, to);
}

}  // namespace varn
