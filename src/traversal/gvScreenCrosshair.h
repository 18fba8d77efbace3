#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"
#include "platform/ui/UiEvent.h"

namespace varn {

class Camera;
class CharacterMotor;
class RectTransform;

// The aim crosshair on the screen canvas: a centre mark and a target mark. The grappling
// rope switches the aim mode on and off and reports every aiming frame whether its ray found
// a target; listeners of the four events show the valid and invalid marks. The rope finds the
// first crosshair in the scene and calls Init with its controller.
//
// The events fire on changes only: SetActiveAim on a change of mode, the validity events on
// a change of validity (SetActiveAim(true) and Init count the aim as valid again).
class gvScreenCrosshair : public Component {
    VARN_COMPONENT(gvScreenCrosshair)

    Ref<RectTransform> aimCenter;
    Ref<RectTransform> aimTarget;
    // Switched by the listeners of the events, not by the crosshair itself.
    ObjectRef validTarget;
    ObjectRef invalidTarget;
    // World-point mode moves the centre mark too.
    bool aimCenterToTarget = false;
    // World-point mode enlarges the marks while the hero or the view moves.
    bool scaleAimWithMovement = true;
    float scaleWithMovement = 2.0f;
    float smothChangeScale = 2.0f;
    float movementSensitity = 0.1f;
    UiEvent<> onEnableAim;
    UiEvent<> onDisableAim;
    UiEvent<> onCheckvalidAim;
    UiEvent<> onCheckInvalidAim;
    // The hero's controller (a component that is a CharacterMotor).
    ComponentRef cc;
    Ref<Camera> mainCamera;
    // The crosshair's own rectangle: its size is the canvas size of world-point mode.
    Ref<RectTransform> canvas;
    bool isAimActive = false;
    bool isValid = false;
    Vec2 sizeDeltaTarget;
    Vec2 sizeDeltaCenter;

    void OnStart() override;

    void Init(const ComponentRef& controller);
    void SetActiveAim(bool value);
    // Centre mode (the rope's): the target mark sits on the centre mark at its own size.
    void SetAimToCenter(bool valid);
    // World-point mode: the marks go where the point shows on the screen.
    void SetAimToWordPosition(Vec3 point, bool valid);

private:
    CharacterMotor* Controller() const;
    bool IsMoving() const;
    void ScaleMarks(bool moving);
};

}  // namespace varn
