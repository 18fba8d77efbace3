/*
 * Applies the zoom first and then places the object above its target, so a scroll takes effect in
 * the same frame; the rotation is left alone.
 */
#include "vehicles/gvSimpleFollowTopDown.h"

#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/input/Input.h"

namespace varn {

void gvSimpleFollowTopDown::CameraZoomInput() {
    if (!cameraZoomInput.IsEnabled()) return;
    const float axis = Input::GetAxis(cameraZoomInput.keyboard);
    // A positive axis lowers the camera: 0.1 at speed 100 takes a height of 50 to 40. The clamp
    // also works without scrolling and lifts the initial 0 to 10.
    heightCurrent = MathUtil::Clamp(heightCurrent - axis * zoomSpeed, heightMin, heightMax);
}

void gvSimpleFollowTopDown::LateUpdate() {
    const SceneObject* followed = target.Get();
    if (followed == nullptr) return;
    CameraZoomInput();
    GetTransform().SetPosition(followed->GetTransform().Position() + Vec3::Up() * heightCurrent);
}

VARN_REGISTER(gvSimpleFollowTopDown, Component) {
    type.Field("zoomSpeed", &gvSimpleFollowTopDown::zoomSpeed);
    type.Field("heightMin", &gvSimpleFollowTopDown::heightMin);
    type.Field("heightMax", &gvSimpleFollowTopDown::heightMax);
    type.Field("heightCurrent", &gvSimpleFollowTopDown::heightCurrent);
    type.Field("target", &gvSimpleFollowTopDown::target);
}

}  // namespace varn
