#include "client/Frustum.h"

namespace varn {

Frustum::Frustum(const Mat4& m) {
    // Each plane is the last row plus or minus one of the others (clip space -w..w).
    const auto row = [&](int r) { return Vec4(m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)); };
    const Vec4 w = row(3);
    planes_[0] = w + row(0);
    planes_[1] = w - row(0);
    planes_[2] = w + row(1);
    planes_[3] = w - row(1);
    planes_[4] = w + row(2);
    planes_[5] = w - row(2);
    for (Vec4& plane : planes_) {
        const float length = Vec3(plane.x, plane.y, plane.z).Length();
        if (length > 0.0f) plane = plane / length;
    }
}

bool Frustum::IntersectsSphere(Vec3 center, float radius) const {
    for (const Vec4& plane : planes_) {
        if (plane.x * center.x + plane.y * center.y + plane.z * center.z + plane.w < -radius) return false;
    }
    return true;
}

}  // namespace varn
