#pragma once

#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"
#include "platform/render/Ray.h"

namespace varn {

// A view into the world from its object's pose, looking along the object's forward (+z)
// with its up (+y) up.
//
// Viewport coordinates run 0..1 from the bottom-left to the top-right of the view; their z
// is the distance in front of the camera along its forward axis, so a point behind the
// camera has a negative z (and mirrored x, y). Screen coordinates are viewport coordinates
// times a screen size in pixels.
class Camera : public Component {
    VARN_COMPONENT(Camera)

    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // Vertical, in degrees; used within 0.00001..179.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Width over height; the client sets it from the window. Values <= 0 count as 1.
    float aspect = 16.0f / 9.0f;
    bool orthographic = false;
    // Half the view's height in world units, for orthographic cameras.
    float orthographicSize = 5.0f;
    // Cameras draw in increasing depth order.
    float depth = 0.0f;
    int cullingMask = -1;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};

    // The first enabled camera, in enable order, on an active object tagged "MainCamera"
    // in the current engine; null when there is none. Valid within the frame only: keep
    // a Ref<Camera> across frames.
    static Camera* Main();

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // From the near plane through the viewport point.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
    Vec3 ScreenToWorldPoint(Vec3 screen, Vec2 screenSize) const;
    Ray ScreenPointToRay(Vec2 screen, Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at distance 1 (perspective) or in total (orthographic).
    Vec2 HalfExtents() const;
};

}  // namespace varn
