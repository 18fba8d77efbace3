/*
 * Keeps the points of a line and hands them out as stored or in world space. Writes and reads by
 * index both pass through CheckIndex, which logs a bad index instead of letting it reach the
 * buffer. The line is registered with its object's RenderWorld on enable and unregistered on
 * disable.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/render/RenderWorld.h"

namespace varn {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Error("LineRenderer on '" + Object().Name() + "': point count " + std::to_string(count) +
                   " is negative; using 0");
        count = 0;
    }
    // Points below the new count keep their values: going from 3 to 5 leaves 0..2 alone and
    // appends two.
    positions_.resize(static_cast<std::size_t>(count));
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < PositionCount()) return true;
    Log::Error("LineRenderer on '" + Object().Name() + "': " + operation + " index " + std::to_string(index) +
               " is outside 0.." + std::to_string(PositionCount() - 1) + " (" + std::to_string(PositionCount()) +
               " points)");
    return false;
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (CheckIndex(index, "SetPosition")) positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index, "GetPosition") ? positions_[static_cast<std::size_t>(index)] : Vec3::Zero();
}

void LineRenderer::SetPositions(const Vec3* points, int count) {
    // A null array empties the line whatever the count says. The loop runs to PositionCount rather
    // than count, since a negative count has become 0 by then. The source must not lie in this
    // line's own buffer, which may move as it grows.
    SetPositionCount(points != nullptr ? count : 0);
    for (int i = 0; i < PositionCount(); ++i) positions_[static_cast<std::size_t>(i)] = points[i];
}

Vec3 LineRenderer::WorldPosition(int index) const {
    const Vec3 p = GetPosition(index);
    return useWorldSpace ? p : GetTransform().TransformPoint(p);
}

void LineRenderer::OnEnable() {
    RenderWorld::Of(*this).Register(*this);
}
void LineRenderer::OnDisable() {
    RenderWorld::Of(*this).Unregister(*this);
}

VARN_REGISTER(LineRenderer, Component) {
    type.Property("positionCount", &LineRenderer::PositionCount, &LineRenderer::SetPositionCount);
    type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    type.Field("startWidth", &LineRenderer::startWidth);
    type.Field("endWidth", &LineRenderer::endWidth);
    type.Field("startColor", &LineRenderer::startColor);
    type.Field("endColor", &LineRenderer::endColor);
    type.Field("loop", &LineRenderer::loop);
}

}  // namespace varn
