#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "platform/render/Material.h"

namespace varn {

// Draws a strip through a list of points, its width going from startWidth at the first
// point to endWidth at the last. Points are world positions when useWorldSpace is set,
// else positions in the object's local space.
//
// The point buffer keeps its capacity when the count shrinks, so a line that is cleared
// and refilled every frame (a rope) allocates only when it grows past its largest size.
class LineRenderer : public Component {
    VARN_COMPONENT(LineRenderer)

    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // Joins the last point back to the first.
    bool loop = false;
    std::shared_ptr<Material> material;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; a negative count is reported and taken as 0.
    void SetPositionCount(int count);
    // Indices outside 0..count-1 are reported (naming the object, index and count) and ignored.
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    // Replaces every point and the count.
    void SetPositions(const Vec3* points, int count);
    const std::vector<Vec3>& Positions() const { return positions_; }
    // Points the buffer holds without allocating.
    int Capacity() const { return static_cast<int>(positions_.capacity()); }
    // Sets both widths.
    void SetWidth(float width) { startWidth = endWidth = width; }

    // The point in world space (applies the object's transform for local-space lines).
    Vec3 WorldPosition(int index) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CheckIndex(int index, const char* operation) const;

    std::vector<Vec3> positions_;
};

}  // namespace varn
