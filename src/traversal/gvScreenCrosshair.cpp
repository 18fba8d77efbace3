/*
 * Places the aim marks on the screen canvas and tells listeners when the aim mode or the aim's
 * validity changes. OnStart records the marks' sizes, which later sizing works from, and Init
 * supplies the controller and the camera. While aiming, the owner reports either through
 * SetAimToCenter, which keeps the target mark on the centre mark, or through SetAimToWordPosition,
 * which projects a world point. Both compare the report with isValid, so a validity event fires
 * only when it flips. World-point mode moves nothing while mainCamera is empty.
 */
#include "traversal/gvScreenCrosshair.h"

#include "packages/character/CharacterMotor.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace varn {

// The sizes are read once here. ScaleMarks multiplies these stored sizes, not the current ones, so
// repeated scaling does not compound. A mark assigned later is not measured.
void gvScreenCrosshair::OnStart() {
    canvas = Object().GetComponent<RectTransform>();
    if (const RectTransform* center = aimCenter.Get()) sizeDeltaCenter = center->SizeDelta();
    if (const RectTransform* target = aimTarget.Get()) sizeDeltaTarget = target->SizeDelta();
}

void gvScreenCrosshair::Init(const ComponentRef& controller) {
    cc = controller;
    mainCamera = Camera::Main();
    isValid = true;
}

CharacterMotor* gvScreenCrosshair::Controller() const {
    return dynamic_cast<CharacterMotor*>(cc.Get());
}

void gvScreenCrosshair::SetActiveAim(bool value) {
    if (value == isAimActive) return;
    isAimActive = value;
    if (!value) {
        onDisableAim.Invoke(*this);
        return;
    }
    // Set before the event, so listeners find the aim already valid, and an aim that starts
    // without a target raises onCheckInvalidAim at its first report.
    isValid = true;
    onEnableAim.Invoke(*this);
}

void gvScreenCrosshair::SetAimToCenter(bool valid) {
    if (valid != isValid) {
        isValid = valid;
        if (valid) {
            onCheckvalidAim.Invoke(*this);
        } else {
            onCheckInvalidAim.Invoke(*this);
        }
    }
    RectTransform* center = aimCenter.Get();
    RectTransform* target = aimTarget.Get();
    if (center == nullptr || target == nullptr) return;
    // An invalid aim gets here too. Restoring the stored size undoes scaling left over from
    // world-point mode; the centre mark's size is not touched.
    target->SetAnchoredPosition(center->AnchoredPosition());
    target->SetSizeDelta(sizeDeltaTarget);
}

void gvScreenCrosshair::SetAimToWordPosition(Vec3 point, bool valid) {
    // An invalid aim leaves the marks where they were: the first such report raises the event and
    // returns, and the following ones just return. Valid reports go on to the placement.
    if (valid != isValid) {
        isValid = valid;
        if (!valid) {
            onCheckInvalidAim.Invoke(*this);
            return;
        }
        onCheckvalidAim.Invoke(*this);
    } else if (!valid) {
        return;
    }
    RectTransform* center = aimCenter.Get();
    RectTransform* target = aimTarget.Get();
    const Camera* view = mainCamera.Get();
    const RectTransform* area = canvas.Get();
    if (center == nullptr || target == nullptr || view == nullptr || area == nullptr) return;

    const Vec3 viewport = view->WorldToViewportPoint(point);
    const Vec2 size = area->Size();
    // The viewport runs from 0 to 1, while the marks are placed from the middle of the area, so
    // half the size is taken off. On an 800 by 600 area, viewport (0.75, 0.5) gives (600 - 400,
    // 300 - 300) = (200, 0).
    const Vec2 anchored(viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f);
    if (aimCenterToTarget) center->SetAnchoredPosition(anchored);
    target->SetAnchoredPosition(anchored);
    if (scaleAimWithMovement) ScaleMarks(IsMoving());
}

// Signed on purpose: only a turn to the right or up, or walking, counts as moving.
bool gvScreenCrosshair::IsMoving() const {
    const CharacterMotor* controller = Controller();
    // Without a controller walking counts as zero, and the mouse axes alone decide.
    const float movement = controller != nullptr ? controller->input.Length() : 0.0f;
    return movement > movementSensitity || Input::GetAxis("Mouse X") > movementSensitity ||
           Input::GetAxis("Mouse Y") > movementSensitity;
}

void gvScreenCrosshair::ScaleMarks(bool moving) {
    // Each call closes a share of the remaining gap: with smothChangeScale 2 and a 0.05 s frame
    // the blend is 0.1, so a mark 100 wide heading for 200 becomes 110, then 119. The clamp keeps
    // a long frame from overshooting the goal.
    const float blend = MathUtil::Clamp01(smothChangeScale * Time::DeltaTime());
    // At rest the goal is the stored size itself, so the marks ease back instead of snapping.
    const float factor = moving ? scaleWithMovement : 1.0f;
    if (RectTransform* center = aimCenter.Get()) {
        const Vec2 goal = sizeDeltaCenter * factor;
        const Vec2 size = center->SizeDelta();
        center->SetSizeDelta(size + (goal - size) * blend);
    }
    if (RectTransform* target = aimTarget.Get()) {
        const Vec2 goal = sizeDeltaTarget * factor;
        const Vec2 size = target->SizeDelta();
        target->SetSizeDelta(size + (goal - size) * blend);
    }
}

VARN_REGISTER(gvScreenCrosshair, Component) {
    type.Event("onEnableAim", &gvScreenCrosshair::onEnableAim);
    type.Event("onDisableAim", &gvScreenCrosshair::onDisableAim);
    type.Event("onCheckvalidAim", &gvScreenCrosshair::onCheckvalidAim);
    type.Event("onCheckInvalidAim", &gvScreenCrosshair::onCheckInvalidAim);
    type.Field("aimCenter", &gvScreenCrosshair::aimCenter);
    type.Field("aimTarget", &gvScreenCrosshair::aimTarget);
    type.Field("validTarget", &gvScreenCrosshair::validTarget);
    type.Field("invalidTarget", &gvScreenCrosshair::invalidTarget);
    type.Field("aimCenterToTarget", &gvScreenCrosshair::aimCenterToTarget);
    type.Field("scaleAimWithMovement", &gvScreenCrosshair::scaleAimWithMovement);
    type.Field("scaleWithMovement", &gvScreenCrosshair::scaleWithMovement);
    type.Field("smothChangeScale", &gvScreenCrosshair::smothChangeScale);
    type.Field("movementSensitity", &gvScreenCrosshair::movementSensitity);
    type.Field("cc", &gvScreenCrosshair::cc);
    type.Field("mainCamera", &gvScreenCrosshair::mainCamera);
    type.Field("canvas", &gvScreenCrosshair::canvas);
    type.Field("isAimActive", &gvScreenCrosshair::isAimActive);
    type.Field("isValid", &gvScreenCrosshair::isValid);
    type.Field("sizeDeltaTarget", &gvScreenCrosshair::sizeDeltaTarget);
    type.Field("sizeDeltaCenter", &gvScreenCrosshair::sizeDeltaCenter);
    type.Operation("SetActiveAim", &gvScreenCrosshair::SetActiveAim);
    type.Operation("SetAimToCenter", &gvScreenCrosshair::SetAimToCenter);
}

}  // namespace varn
