#pragma once

#include "platform/ui/ScrollRect.h"

namespace varn {

// while `useDrag` is on.
class gvDragScrollView : public ScrollRect {
    VARN_COMPONENT(gvDragScrollView)

    bool useDrag = true;

    void OnBeginDrag(const PointerEvent& event) override;
};

}  // namespace varn
