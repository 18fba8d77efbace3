#pragma once

#include "client/Mat4.h"
#include "platform/engine/Vec3.h"
#include "platform/engine/Vec4.h"

namespace varn {

// The six planes of a view-projection matrix, for skipping objects the camera cannot see
// before they cost the rasteriser anything.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool IntersectsSphere(Vec3 center, float radius) const;

private:
    Vec4 planes_[6];
};

}  // namespace varn
