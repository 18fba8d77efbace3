/*
 * Sweeps a box through the scene and passes the hits on for filtering. The four Cast overloads
 * differ in whether the origin is local to a transform and whether tags are ignored; all of them
 * end in CastFrom, which fills the shared hit buffer.
 */
#include "traversal/gvKLTBoxCast.h"

#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace varn {

gvKLTBoxCast::gvKLTBoxCast(Vec3 origin_, Vec3 halfExtents_, float maxDistance_)
    : origin(origin_), halfExtents(halfExtents_), maxDistance(maxDistance_) {}

gvKLTBoxCast::gvKLTBoxCast(Vec3 origin_, Vec3 halfExtents_, float maxDistance_, float backOff_)
    : gvKLTBoxCast(origin_, halfExtents_, maxDistance_) {
    backOff = backOff_;
}

// Without a transform the origin is taken as a world position. The unnamed vector and flag have no
// effect on a box cast.
void gvKLTBoxCast::Cast(Vec3 direction, Quat orientation, Vec3, int layerMask, QueryTriggerInteraction triggers,
                        IKLTColliderFilter* filter, bool) {
    CastFrom(origin, direction, orientation, layerMask, triggers, nullptr, filter);
}

void gvKLTBoxCast::Cast(Vec3 direction, Quat orientation, Vec3, int layerMask, QueryTriggerInteraction triggers,
                        const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool) {
    CastFrom(origin, direction, orientation, layerMask, triggers, &ignoreTags, filter);
}

void gvKLTBoxCast::Cast(const Transform& transform, Vec3 direction, Quat orientation, Vec3, int layerMask,
                        QueryTriggerInteraction triggers, IKLTColliderFilter* filter, bool) {
    // Only the origin is converted; direction and orientation must already be in world space.
    CastFrom(transform.TransformPoint(origin), direction, orientation, layerMask, triggers, nullptr, filter);
}

void gvKLTBoxCast::Cast(const Transform& transform, Vec3 direction, Quat orientation, Vec3, int layerMask,
                        QueryTriggerInteraction triggers, const std::vector<std::string>& ignoreTags,
                        IKLTColliderFilter* filter, bool) {
    CastFrom(transform.TransformPoint(origin), direction, orientation, layerMask, triggers, &ignoreTags, filter);
}

void gvKLTBoxCast::CastFrom(Vec3 worldOrigin, Vec3 direction, Quat orientation, int layerMask,
                            QueryTriggerInteraction triggers, const std::vector<std::string>* ignoreTags,
                            IKLTColliderFilter* filter) {
    // A disabled cast still reports a result, so callers do not go on reading the previous one.
    if (!useCast) {
        ReportNothingFound();
        return;
    }
    // The range is not lengthened to match: with a unit direction, a backOff of 0.5 and a
    // maxDistance of 2, the sweep ends 1.5 past the origin.
    const Vec3 start = worldOrigin - direction * backOff;
    const int count = Physics::BoxCastNonAlloc(start, halfExtents, direction, hits.data(), kHitBufferSize, orientation,
                                               maxDistance, layerMask, triggers, ignoreObject.Get());
    ResolveHits(count, ignoreTags, filter, 0.0f);
}

}  // namespace varn
