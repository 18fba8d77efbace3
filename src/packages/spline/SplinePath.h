#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

// A Catmull-Rom curve through a list of points, measured by arc length so that a mover can
// travel it at a steady speed. The points are the world positions of `controlPoints` (or,
// when that list is empty, of this object's children, in order) taken when the table is
// built, or positions given in code with SetPoints. A closed path joins its last point back
// to its first and distances wrap around; an open one clamps them to 0..Length().
class SplinePath : public Component {
    VARN_COMPONENT(SplinePath)

    std::vector<ObjectRef> controlPoints;
    bool closed = false;
    // Straight pieces per span of the length table; more gives steadier speed on tight bends.
    int samplesPerSegment = 16;

    // Uses these world positions instead of the control objects from now on.
    void SetPoints(const std::vector<Vec3>& points);
    // Reads the control objects again (after they moved) and rebuilds the length table.
    void Rebuild();

    int PointCount() const;
    float Length() const;
    // Arc length from the first point to point `index` (0 for an index outside the points,
    // which is logged).
    float DistanceOfPoint(int index) const;
    // The point and the unit direction of travel at a distance along the path.
    Vec3 PositionAt(float distance) const;
    Vec3 TangentAt(float distance) const;
    // Distance wrapped (closed) or clamped (open) into 0..Length().
    float NormalizeDistance(float distance) const;

    void OnStart() override;

private:
    void EnsureBuilt() const;
    void BuildTable() const;
    void CollectControlPositions() const;
    int SpanCount() const;
    Vec3 SpanPoint(int span, float t) const;
    const Vec3& PointWrapped(int index) const;
    float SpanParameterAt(float distance, int& span) const;

    bool usesCodePoints_ = false;
    mutable bool built_ = false;
    mutable std::vector<Vec3> points_;
    // Cumulative arc length at each sample; sample k of span s is entry s * samples + k.
    mutable std::vector<float> lengths_;
};

}  // namespace varn
