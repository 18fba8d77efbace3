#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace varn {

class RectTransform;

// Something the interface draws in its object's rectangle. A graphic with raycastTarget
// set catches the pointer (UiService hit tests); disabling the component hides it and
// lets the pointer through.
class Graphic : public Component {
    VARN_COMPONENT(Graphic)

    Color color = Color::White();
    bool raycastTarget = true;

    // The object's RectTransform (null when it has none).
    RectTransform* GetRectTransform() const;
};

}  // namespace varn
