#pragma once

namespace varn {

// A one-dimensional damped spring, stepped once per frame by its owner. It pulls `value`
// toward `target` with `strength` and brakes it with `damper`; the rope renderer uses it
// for the sideways wobble that dies out after a throw.
class gvSpring {
public:
    float strength = 0.0f;
    float damper = 0.0f;
    float target = 0.0f;
    float velocity = 0.0f;
    float value = 0.0f;

    // Semi-implicit Euler: the velocity is updated first and the value moves by the new one,
    // which keeps a stiff spring stable at frame-sized steps.
    void Update(float deltaTime);
    // Puts the spring at rest at 0; strength, damper and target stay.
    void Reset();
    void SetValue(float newValue) { value = newValue; }
    void SetTarget(float newTarget) { target = newTarget; }
    void SetDamper(float newDamper) { damper = newDamper; }
    void SetStrength(float newStrength) { strength = newStrength; }
    void SetVelocity(float newVelocity) { velocity = newVelocity; }
    float Value() const { return value; }
};

}  // namespace varn
