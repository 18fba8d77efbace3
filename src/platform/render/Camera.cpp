/*
 * Converts points between world, viewport and screen space as a camera sees them, and turns
 * viewport or screen points into rays. The screen functions scale by a pixel size and leave the
 * rest to their viewport counterparts. Those take the pose from the object's transform and the
 * size of the view from HalfExtents, so both directions of a conversion use the same frame.
 * Enabling registers the camera with its object's RenderWorld, and Main asks the current one for
 * the main camera.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/render/RenderWorld.h"

namespace varn {
namespace {

// Points on the camera plane have no perspective projection; a tiny distance of the same
// sign keeps the result finite and on the correct side.
float SafeDepth(float z) {
    constexpr float kMinDepth = 1e-6f;
    if (std::fabs(z) >= kMinDepth) return z;
    return z < 0.0f ? -kMinDepth : kMinDepth;
}

// A zero or negative size would divide by zero or mirror the axis. Each component is replaced on
// its own, so (0, 720) becomes (1, 720).
Vec2 ScreenOrOne(Vec2 size) {
    return {size.x > 0.0f ? size.x : 1.0f, size.y > 0.0f ? size.y : 1.0f};
}

}  // namespace

Camera* Camera::Main() {
    return RenderWorld::Current().MainCamera();
}

Vec2 Camera::HalfExtents() const {
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    if (orthographic) return {orthographicSize * safeAspect, orthographicSize};
    // The clamp keeps the half angle under 90 degrees, where the tangent runs off to infinity, and
    // above 0, where the extents that WorldToViewportPoint divides by would vanish. A field of
    // view of 60 gives tan(30°), about 0.577.
    const float fov = MathUtil::Clamp(fieldOfView, 0.00001f, 179.0f);
    const float halfHeight = std::tan(fov * 0.5f * MathUtil::kDeg2Rad);
    return {halfHeight * safeAspect, halfHeight};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    const Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    const Vec2 half = HalfExtents();
    const float scale = orthographic ? 1.0f : SafeDepth(local.z);
    return {0.5f + 0.5f * local.x / (scale * half.x), 0.5f + 0.5f * local.y / (scale * half.y), local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = GetTransform();
    const Vec2 half = HalfExtents();
    // In perspective the view widens with distance, so the offset is multiplied by z; a z of 0
    // puts every viewport point at the camera's own position.
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vec3 local{(viewport.x - 0.5f) * 2.0f * half.x * scale, (viewport.y - 0.5f) * 2.0f * half.y * scale,
                     viewport.z};
    return t.Position() + t.Rotation() * local;
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, GetTransform().Forward());
    // Perspective rays fan out from the camera's position, so the direction depends on
    // nearClipPlane being non-zero: at 0 both points coincide and the difference has no length.
    return Ray(onNear, onNear - GetTransform().Position());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, Vec2 screenSize) const {
    const Vec2 size = ScreenOrOne(screenSize);
    return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen, Vec2 screenSize) const {
    const Vec2 size = ScreenOrOne(screenSize);
    return ViewportPointToRay({screen.x / size.x, screen.y / size.y});
}

void Camera::OnEnable() {
    RenderWorld::Of(*this).Register(*this);
}
void Camera::OnDisable() {
    RenderWorld::Of(*this).Unregister(*this);
}

VARN_REGISTER(Camera, Component) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("aspect", &Camera::aspect);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("depth", &Camera::depth);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace varn
