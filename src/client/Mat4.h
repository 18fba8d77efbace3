#pragma once

#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"
#include "platform/engine/Vec4.h"

namespace varn {

// A 4x4 matrix for the renderer, column-major as OpenGL reads it (m[column * 4 + row]).
// Transforms follow the engine's frame: Y up, +z forward, +x right (left-handed), so a
// camera looks down its +z axis and clip-space w is the view-space depth.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 Rotation(Quat q);
    // Translation * Rotation * Scale: the world matrix of a transform.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    // The inverse of a rotation-and-translation pose: a camera's view matrix.
    static Mat4 InverseRigid(Vec3 position, Quat rotation);
    // Perspective for a camera looking down +z: depth maps near..far to -1..1 and w = z.
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    // Orthographic view of halfHeight world units above and below the centre, looking down +z.
    static Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
    // Pixel-space projection with y down (0,0 at the top left), depth unused.
    static Mat4 OrthoPixels(float width, float height);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    Vec4 operator*(const Vec4& v) const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    // The determinant of the upper 3x3: negative for mirroring scales, which flip winding.
    float Determinant3x3() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace varn
