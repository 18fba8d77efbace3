#pragma once

#include "platform/engine/Component.h"

namespace varn {

// A spline-driven traffic car that stops for the hero: its spline mover stops while the hero
// (or an entry point) is in the car's trigger and drives on at speed 10 when it leaves. A car
// tagged "carsnatch" that meets another stays stopped.
class Varn_TraficManage : public Component {
    VARN_COMPONENT(Varn_TraficManage)

    static constexpr float kDriveOnSpeed = 10.0f;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void SetSplineSpeed(float speed);
};

}  // namespace varn
