#include "packages/indicator/EdgeArrow.h"

#include <cmath>

#include "platform/engine/MathUtil.h"

namespace varn {

EdgeArrow EdgeArrow::For(Vec3 viewportPoint, float aspect, float margin) {
    EdgeArrow arrow;
    const bool ahead = viewportPoint.z > 0.0f;
    arrow.onScreen = ahead && viewportPoint.x >= 0.0f && viewportPoint.x <= 1.0f && viewportPoint.y >= 0.0f &&
                     viewportPoint.y <= 1.0f;
    Vec2 fromCentre{viewportPoint.x - 0.5f, viewportPoint.y - 0.5f};
    // Behind the camera the projection comes out mirrored through the centre.
    if (!ahead) fromCentre = -fromCentre;
    // Straight behind: any edge would do; below is where a player looks for it.
    if (std::fabs(fromCentre.x) < 1e-6f && std::fabs(fromCentre.y) < 1e-6f) fromCentre = {0.0f, -1.0f};

    const float screenAspect = aspect > 0.0f ? aspect : 1.0f;
    arrow.angleDegrees = std::atan2(fromCentre.y, fromCentre.x * screenAspect) * MathUtil::kRad2Deg;

    if (arrow.onScreen) {
        arrow.viewport = {viewportPoint.x, viewportPoint.y};
        return arrow;
    }
    const float half = 0.5f - MathUtil::Clamp(margin, 0.0f, 0.49f);
    float scale = MathUtil::kInfinity;
    if (std::fabs(fromCentre.x) > 1e-6f) scale = MathUtil::Min(scale, half / std::fabs(fromCentre.x));
    if (std::fabs(fromCentre.y) > 1e-6f) scale = MathUtil::Min(scale, half / std::fabs(fromCentre.y));
    arrow.viewport = {0.5f + fromCentre.x * scale, 0.5f + fromCentre.y * scale};
    return arrow;
}

}  // namespace varn
