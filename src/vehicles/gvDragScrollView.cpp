/*
 * Withholds the start of a drag from the base class while useDrag is off.
 */
#include "vehicles/gvDragScrollView.h"

#include "platform/engine/Reflect.h"

namespace varn {

void gvDragScrollView::OnBeginDrag(const PointerEvent& event) {
    if (useDrag) ScrollRect::OnBeginDrag(event);
}

VARN_REGISTER(gvDragScrollView, ScrollRect) {
    type.Field("useDrag", &gvDragScrollView::useDrag);
}

}  // namespace varn
