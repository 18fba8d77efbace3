#pragma once

#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"

namespace varn {

// Where an off-screen marker goes for a point seen by a camera: the viewport point of the
// arrow (0..1 across the view, held `margin` inside its edges) and the direction it points,
// in degrees counter-clockwise from screen right, measured on screen (the aspect counts).
struct EdgeArrow {
    bool onScreen = false;
    Vec2 viewport;
    float angleDegrees = 0.0f;

    // `viewportPoint` is Camera::WorldToViewportPoint of the target: z is its distance ahead
    // of the camera, negative behind it (where x and y come out mirrored).
    static EdgeArrow For(Vec3 viewportPoint, float aspect, float margin);
};

}  // namespace varn
