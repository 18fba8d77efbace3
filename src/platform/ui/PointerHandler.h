#pragma once

#include "platform/ui/PointerEvent.h"

namespace varn {

// Implemented by components that take pointer events from the interface (derive from
// Component and from this). HandledPointerEvents says which events the component takes,
// as PointerBit values; only those hooks are called.
//
// Dispatch (UiService): the topmost raycast target under the pointer is found, then each
// event goes to the first object, from that target up through its parents, that has an
// active and enabled component taking the event; every such component of that object
// gets it. Up, Click and the drag events go to the objects found when the pointer went
// down: Up to the object that took Down; Click to the object that takes clicks, if the
// pointer is released over the same one and no drag began; BeginDrag once the pointer
// moved the drag threshold, then Drag and EndDrag, to the object that takes drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual unsigned HandledPointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace varn
