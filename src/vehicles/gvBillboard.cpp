/*
 * Copies the camera's facing onto the object, looking up the main camera when none is set.
 */
#include "vehicles/gvBillboard.h"

#include "platform/engine/Reflect.h"
#include "platform/render/Camera.h"

namespace varn {

void gvBillboard::OnStart() {
    tr = &GetTransform();
}

void gvBillboard::LateUpdate() {
    if (mainCamera.Get() == nullptr) mainCamera = Ref<Camera>(Camera::Main());
    const Camera* camera = mainCamera.Get();
    if (camera == nullptr || tr == nullptr) return;
    const Transform& view = camera->GetTransform();
    // Aims along the camera's forward axis instead of at the camera, so the object stays parallel
    // to the screen even near its edges.
    tr->LookAt(tr->Position() + view.Forward(), view.Up());
}

VARN_REGISTER(gvBillboard, Component) {
    type.Field("comment", &gvBillboard::comment);
    type.Field("mainCamera", &gvBillboard::mainCamera);
}

}  // namespace varn
