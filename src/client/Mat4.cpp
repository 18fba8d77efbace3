/*
 * Builds and applies the 4x4 matrices for placing objects, viewing and projecting. Vectors are
 * columns, so in a * b the right-hand matrix acts first, and m stores one column after another.
 * The builders start from a default Mat4 and set just the elements that differ from the identity.
 * The projections look along +z and map depth to the range -1 to 1.
 */
#include "client/Mat4.h"

#include <cmath>

#include "platform/engine/MathUtil.h"

namespace varn {

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Mat4 Mat4::Rotation(Quat q) {
    // The columns are the rotated axes; building them through the engine's own rotation
    // keeps the renderer in step with Transform whatever its quaternion convention.
    const Vec3 right = q * Vec3::Right();
    const Vec3 up = q * Vec3::Up();
    const Vec3 forward = q * Vec3::Forward();
    Mat4 r;
    r.m[0] = right.x, r.m[1] = right.y, r.m[2] = right.z;
    r.m[4] = up.x, r.m[5] = up.y, r.m[6] = up.z;
    r.m[8] = forward.x, r.m[9] = forward.y, r.m[10] = forward.z;
    return r;
}

// Same result as Translation * Rotation * Scale without the multiplications: scaling each column
// applies the scale before the rotation.
Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r = Rotation(rotation);
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= scale.x;
        r.At(row, 1) *= scale.y;
        r.At(row, 2) *= scale.z;
    }
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

// Undoes a rotation and a translation, as for a camera's view; scale is not handled. The transpose
// inverts the rotation, and the position is turned by it and negated, so that position itself maps
// to the origin.
Mat4 Mat4::InverseRigid(Vec3 position, Quat rotation) {
    const Mat4 rot = Rotation(rotation);
    Mat4 r;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) r.At(row, column) = rot.At(column, row);
    }
    const Vec3 t = r.TransformDirection(position);
    r.At(0, 3) = -t.x;
    r.At(1, 3) = -t.y;
    r.At(2, 3) = -t.z;
    return r;
}

// Row 3 copies z into w, so the later division by w shrinks distant things. With planes 1 and 3
// the depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. The planes
// must differ and the aspect must not be zero.
Mat4 Mat4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(verticalFovDegrees * MathUtil::kDeg2Rad * 0.5f);
    Mat4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.At(3, 2) = 1.0f;
    r.At(3, 3) = 0.0f;
    return r;
}

// Here w stays 1 and depth is linear: planes 1 and 3 give z - 2, so again -1 and 1.
Mat4 Mat4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    Mat4 r;
    r.At(0, 0) = 1.0f / (halfHeight * aspect);
    r.At(1, 1) = 1.0f / halfHeight;
    r.At(2, 2) = 2.0f / (farPlane - nearPlane);
    r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

// Pixel coordinates with the origin at the top left: for 800 by 600, (0, 0) maps to (-1, 1) and
// (800, 600) to (1, -1).
Mat4 Mat4::OrthoPixels(float width, float height) {
    Mat4 r;
    r.At(0, 0) = 2.0f / width;
    r.At(1, 1) = -2.0f / height;
    r.At(0, 3) = -1.0f;
    r.At(1, 3) = 1.0f;
    return r;
}

Vec4 Mat4::operator*(const Vec4& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

// Drops w without dividing by it, so projecting a point in perspective needs operator* and a
// division by the caller.
Vec3 Mat4::TransformPoint(const Vec3& p) const {
    const Vec4 r = *this * Vec4(p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
}

// With w = 0 the translation column has no effect.
Vec3 Mat4::TransformDirection(const Vec3& d) const {
    const Vec4 r = *this * Vec4(d.x, d.y, d.z, 0.0f);
    return {r.x, r.y, r.z};
}

// Negative when the matrix mirrors, which also reverses the winding of triangles, and zero when it
// flattens an axis.
float Mat4::Determinant3x3() const {
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
            r.At(row, column) = sum;
        }
    }
    return r;
}

}  // namespace varn
