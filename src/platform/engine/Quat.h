#pragma once

#include "platform/engine/Vec3.h"

namespace varn {

// A rotation as a unit quaternion (Hamilton product, v' = q v q^-1).
//
// Euler angles are degrees and a rotation (x, y, z) turns about z first, then x, then y:
// Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// So yaw 90 turns Forward into Right and pitch 90 turns Forward into Down.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles of this rotation, each in [0, 360). x comes back in [0, 90] or
    // [270, 360); at x = +-90 the z turn merges into y and reads as 0.
    Vec3 EulerAngles() const;

    // Turns `degrees` about `axis` (clockwise looking down the axis); a zero axis gives identity.
    static Quat AngleAxis(float degrees, Vec3 axis);
    // The rotation whose Forward is `forward` and whose Up is as close to `up` as possible.
    // A zero forward gives identity; an up parallel to forward falls back to the shortest
    // turn from Forward.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // The shortest rotation turning direction `from` onto direction `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);

    static Quat Inverse(Quat q);
    Quat Inverse() const { return Inverse(*this); }
    static Quat Normalized(Quat q);
    Quat Normalized() const { return Normalized(*this); }
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees of the turn from a to b, 0..180.
    static float Angle(Quat a, Quat b);

    // Spherical interpolation along the shorter arc; t is clamped.
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    // Normalised linear interpolation along the shorter arc; t is clamped. Cheaper than Slerp,
    // not constant speed.
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat LerpUnclamped(Quat a, Quat b, float t);
    // Turns from toward to by at most maxDegrees, without passing it.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);

    // Angle in [0, 360] and unit axis; identity reads as 0 about Right.
    void ToAngleAxis(float& degrees, Vec3& axis) const;

    // The same rotation within float noise (q and -q are the same rotation).
    friend bool operator==(Quat a, Quat b);
    friend bool operator!=(Quat a, Quat b) { return !(a == b); }
};

// Applies b first, then a.
Quat operator*(Quat a, Quat b);
// Rotates v (q must be unit length).
Vec3 operator*(Quat q, Vec3 v);

}  // namespace varn
