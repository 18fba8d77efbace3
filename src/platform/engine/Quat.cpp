#include "platform/engine/Quat.h"

#include <cmath>

namespace varn {

namespace {

// Intermediate results run in double so conversions to and from angles and matrices lose
// no more than the final rounding to float.
struct DQuat {
    double x, y, z, w;
};

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;
constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

DQuat ToDouble(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

Quat ToFloat(DQuat q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

DQuat Multiply(DQuat a, DQuat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double Norm(DQuat q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

DQuat NormalizedOrIdentity(DQuat q) {
    const double norm = Norm(q);
    if (!(norm > 1e-12)) return {0, 0, 0, 1};
    return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

// A half turn `halfRadians` about a unit axis.
DQuat AxisHalfTurn(double ax, double ay, double az, double halfRadians) {
    const double s = std::sin(halfRadians);
    return {ax * s, ay * s, az * s, std::cos(halfRadians)};
}

// Row-major rotation matrix.
struct Matrix3 {
    double m[3][3];
};

Matrix3 ToMatrix(DQuat q) {
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
             {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
             {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Picks the numerically largest of w, x, y, z to divide by, so no branch loses precision.
DQuat FromMatrix(const Matrix3& matrix) {
    const auto& m = matrix.m;
    const double trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        return {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25 * s};
    }
    if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
        return {0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    }
    if (m[1][1] > m[2][2]) {
        const double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
        return {(m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    }
    const double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
    return {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s};
}

// Degrees in [0, 360) as a float; values that round up to 360 wrap to 0.
float WrapDegrees(double radians) {
    double degrees = radians * kRadToDegD;
    if (degrees < 0) degrees += 360.0;
    if (degrees >= 360.0) degrees -= 360.0;
    const float wrapped = static_cast<float>(degrees) + 0.0f;  // + 0 turns -0 into 0
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

struct DVec3 {
    double x, y, z;
};

DVec3 ToDouble(Vec3 v) {
    return {v.x, v.y, v.z};
}
double Dot3(DVec3 a, DVec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
DVec3 Cross3(DVec3 a, DVec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(DVec3 v) {
    return std::sqrt(Dot3(v, v));
}
DVec3 Scaled(DVec3 v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

}  // namespace

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    // q v q^-1 expanded for a unit q: two cross products instead of two quaternion products.
    const Vec3 axis{q.x, q.y, q.z};
    const Vec3 t = Vec3::Cross(axis, v) * 2.0f;
    return v + t * q.w + Vec3::Cross(axis, t);
}

bool operator==(Quat a, Quat b) {
    return std::fabs(Quat::Dot(a, b)) > 1.0f - 1e-6f;
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    const DQuat yaw = AxisHalfTurn(0, 1, 0, yDeg * kDegToRadD * 0.5);
    const DQuat pitch = AxisHalfTurn(1, 0, 0, xDeg * kDegToRadD * 0.5);
    const DQuat roll = AxisHalfTurn(0, 0, 1, zDeg * kDegToRadD * 0.5);
    return ToFloat(Multiply(Multiply(yaw, pitch), roll));
}

Vec3 Quat::EulerAngles() const {
    // With R = Ry * Rx * Rz: m12 = -sin x, (m02, m22) = cos x (sin y, cos y) and
    // (m10, m11) = cos x (sin z, cos z).
    const auto& m = ToMatrix(NormalizedOrIdentity(ToDouble(*this))).m;
    const double cosX = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    const double pitch = std::atan2(-m[1][2], cosX);
    if (cosX > 1e-6) {
        return {WrapDegrees(pitch), WrapDegrees(std::atan2(m[0][2], m[2][2])),
                WrapDegrees(std::atan2(m[1][0], m[1][1]))};
    }
    // Gimbal lock: only y -+ z is defined; put all of it in y.
    return {WrapDegrees(pitch), WrapDegrees(std::atan2(-m[2][0], m[0][0])), 0.0f};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const DVec3 a = ToDouble(axis);
    const double length = Length(a);
    if (!(length > 1e-12)) return Identity();
    return ToFloat(AxisHalfTurn(a.x / length, a.y / length, a.z / length, degrees * kDegToRadD * 0.5));
}

Quat Quat::LookRotation(Vec3 forwardIn, Vec3 upIn) {
    DVec3 forward = ToDouble(forwardIn);
    const double forwardLength = Length(forward);
    if (!(forwardLength > 1e-12)) return Identity();
    forward = Scaled(forward, 1.0 / forwardLength);
    DVec3 right = Cross3(ToDouble(upIn), forward);
    const double rightLength = Length(right);
    if (!(rightLength > 1e-9)) return FromToRotation(Vec3::Forward(), forwardIn);
    right = Scaled(right, 1.0 / rightLength);
    const DVec3 up = Cross3(forward, right);
    // The columns are where Right, Up and Forward end up.
    const Matrix3 m{{{right.x, up.x, forward.x}, {right.y, up.y, forward.y}, {right.z, up.z, forward.z}}};
    return ToFloat(NormalizedOrIdentity(FromMatrix(m)));
}

Quat Quat::FromToRotation(Vec3 fromIn, Vec3 toIn) {
    const DVec3 from = ToDouble(fromIn);
    const DVec3 to = ToDouble(toIn);
    const double lengths = Length(from) * Length(to);
    if (!(lengths > 1e-12)) return Identity();
    const double cosine = Dot3(from, to) / lengths;
    if (cosine < -1.0 + 1e-12) {
        // Opposite directions: any perpendicular axis gives a shortest (half) turn.
        const DVec3 helper = std::fabs(from.x) < 0.9 * Length(from) ? DVec3{1, 0, 0} : DVec3{0, 1, 0};
        const DVec3 axis = Cross3(from, helper);
        const double axisLength = Length(axis);
        return ToFloat({axis.x / axisLength, axis.y / axisLength, axis.z / axisLength, 0});
    }
    // (from x to, |from||to| + from.to) is twice the half-angle quaternion, unnormalised.
    const DVec3 axis = Cross3(from, to);
    return ToFloat(NormalizedOrIdentity({axis.x, axis.y, axis.z, lengths + Dot3(from, to)}));
}

Quat Quat::Inverse(Quat q) {
    const float sqrNorm = Dot(q, q);
    if (!(sqrNorm > 0.0f)) return Identity();
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

Quat Quat::Normalized(Quat q) {
    return ToFloat(NormalizedOrIdentity(ToDouble(q)));
}

float Quat::Angle(Quat a, Quat b) {
    // The angle of the relative turn a^-1 b, from its vector and scalar parts: atan2 stays
    // accurate for tiny angles where acos of the dot product does not.
    const DQuat na = NormalizedOrIdentity(ToDouble(a));
    const DQuat relative = Multiply({-na.x, -na.y, -na.z, na.w}, NormalizedOrIdentity(ToDouble(b)));
    const double vectorPart = std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
    return static_cast<float>(2.0 * std::atan2(vectorPart, std::fabs(relative.w)) * kRadToDegD);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, MathUtil::Clamp01(t));
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    const DQuat from = NormalizedOrIdentity(ToDouble(a));
    DQuat to = NormalizedOrIdentity(ToDouble(b));
    double cosine = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    if (cosine < 0) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    double weightFrom = 1.0 - t;
    double weightTo = t;
    // Nearly equal rotations: sin(theta) -> 0, so the linear weights are the better answer.
    if (cosine < 1.0 - 1e-9) {
        const double theta = std::acos(cosine);
        const double sinTheta = std::sin(theta);
        weightFrom = std::sin((1.0 - t) * theta) / sinTheta;
        weightTo = std::sin(t * theta) / sinTheta;
    }
    return ToFloat(
        NormalizedOrIdentity({from.x * weightFrom + to.x * weightTo, from.y * weightFrom + to.y * weightTo,
                              from.z * weightFrom + to.z * weightTo, from.w * weightFrom + to.w * weightTo}));
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    return LerpUnclamped(a, b, MathUtil::Clamp01(t));
}

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
    const double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;
    const double s = 1.0 - t;
    const double u = sign * t;
    return ToFloat(NormalizedOrIdentity({a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u}));
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, MathUtil::Min(1.0f, maxDegrees / angle));
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
    const DQuat q = NormalizedOrIdentity(ToDouble(*this));
    const double vectorPart = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (!(vectorPart > 1e-12)) {
        degrees = 0.0f;
        axis = Vec3::Right();
        return;
    }
    degrees = static_cast<float>(2.0 * std::atan2(vectorPart, q.w) * kRadToDegD);
    axis = {static_cast<float>(q.x / vectorPart), static_cast<float>(q.y / vectorPart),
            static_cast<float>(q.z / vectorPart)};
}

}  // namespace varn
