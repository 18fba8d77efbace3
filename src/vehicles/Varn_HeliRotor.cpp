/*
 * Advances one angle by speed times frame time and writes it to the rotor's transform together
 * with the two other start angles. OnStart must store those angles before the first Update uses
 * them.
 */
#include "vehicles/Varn_HeliRotor.h"

#include <cmath>

#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace varn {

void Varn_HeliRotor::SetRotarSpeed(float speed) {
    _rotarSpeed = MathUtil::Clamp(speed, 0.0f, kMaxSpeed);
}

void Varn_HeliRotor::SetAxisIndex(int axis) {
    RotateAxis = static_cast<Axis>(MathUtil::Clamp(axis, 0, 2));
}

void Varn_HeliRotor::OnStart() {
    OriginalRotate = GetTransform().LocalEulerAngles();
}

void Varn_HeliRotor::Update() {
    // fmod keeps the sum below a full turn, so it loses no float precision over time. At 5000
    // degrees per second, a 0.02 s frame takes 350 to 450, stored as 90.
    rotateDegree = std::fmod(rotateDegree + _rotarSpeed * Time::DeltaTime(), 360.0f);
    // Starting from the stored angles, not the current ones, keeps the other two axes from
    // drifting.
    Vec3 euler = OriginalRotate;
    switch (RotateAxis) {
        case Axis::X: euler.x = rotateDegree; break;
        case Axis::Y: euler.y = rotateDegree; break;
        case Axis::Z: euler.z = rotateDegree; break;
    }
    GetTransform().SetLocalEulerAngles(euler);
}

VARN_REGISTER(Varn_HeliRotor, Component) {
    type.Property("RotateAxis", &Varn_HeliRotor::AxisIndex, &Varn_HeliRotor::SetAxisIndex);
    type.Field("_rotarSpeed", &Varn_HeliRotor::_rotarSpeed);
    type.Property("RotarSpeed", &Varn_HeliRotor::RotarSpeed, &Varn_HeliRotor::SetRotarSpeed);
    type.Field("rotateDegree", &Varn_HeliRotor::rotateDegree);
    type.Field("OriginalRotate", &Varn_HeliRotor::OriginalRotate);
}

}  // namespace varn
