#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"

namespace varn {

// Spins a rotor about one of its local axes, keeping the other two angles it was built with.
class Varn_HeliRotor : public Component {
    VARN_COMPONENT(Varn_HeliRotor)

    enum class Axis { X = 0, Y = 1, Z = 2 };

    static constexpr float kMaxSpeed = 3000.0f;

    Axis RotateAxis = Axis::Y;
    // Degrees per second. The default is above the property's limit on purpose: only
    // assignments through RotarSpeed are clamped.
    float _rotarSpeed = 5000.0f;
    float rotateDegree = 0.0f;
    // The rotor's local Euler angles when it first runs.
    Vec3 OriginalRotate;

    float RotarSpeed() const { return _rotarSpeed; }
    void SetRotarSpeed(float speed);

    int AxisIndex() const { return static_cast<int>(RotateAxis); }
    void SetAxisIndex(int axis);

    void OnStart() override;
    void Update() override;
};

}  // namespace varn
