#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace varn {

// A marker drawn in the editor only; nothing at run time.
class gvGizmo : public Component {
    VARN_COMPONENT(gvGizmo)

    enum class GizmoType { Sphere = 0, Cube = 1 };

    GizmoType gizmoType = GizmoType::Sphere;
    Color color = Color::White();
    float radius = 0.1f;
};

}  // namespace varn
