/*
 * Sweeps a capsule through the physics world and leaves the closest acceptable hit in the
 * inherited result fields. The four Cast overloads only settle the two world-space centres and
 * whether a tag list applies, then meet in CastFrom. That fills the inherited hits buffer and
 * hands it to ResolveHits, which picks the hit and sets isDetected, distance and hit.
 */
#include "traversal/gvKLTCapsuleCast.h"

#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace varn {

gvKLTCapsuleCast::gvKLTCapsuleCast(Vec3 origin1_, Vec3 origin2_, float radius_, float maxDistance_)
    : origin1(origin1_), origin2(origin2_), radius(radius_), maxDistance(maxDistance_) {}

gvKLTCapsuleCast::gvKLTCapsuleCast(Vec3 origin1_, Vec3 origin2_, float radius_, float maxDistance_, float backOff_)
    : gvKLTCapsuleCast(origin1_, origin2_, radius_, maxDistance_) {
    // Assigned in the body because a delegating constructor can take no further initialisers.
    backOff = backOff_;
}

void gvKLTCapsuleCast::Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter,
                            bool) {
    CastFrom(origin1, origin2, direction, layerMask, triggers, nullptr, filter);
}

void gvKLTCapsuleCast::Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                            const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool) {
    CastFrom(origin1, origin2, direction, layerMask, triggers, &ignoreTags, filter);
}

void gvKLTCapsuleCast::Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                            IKLTColliderFilter* filter, bool) {
    // Both centres go through the transform, while radius and direction are passed on as given, so
    // direction must already be in world space.
    CastFrom(transform.TransformPoint(origin1), transform.TransformPoint(origin2), direction, layerMask, triggers,
             nullptr, filter);
}

void gvKLTCapsuleCast::Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                            const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool) {
    CastFrom(transform.TransformPoint(origin1), transform.TransformPoint(origin2), direction, layerMask, triggers,
             &ignoreTags, filter);
}

void gvKLTCapsuleCast::CastFrom(Vec3 worldOrigin1, Vec3 worldOrigin2, Vec3 direction, int layerMask,
                                QueryTriggerInteraction triggers, const std::vector<std::string>* ignoreTags,
                                IKLTColliderFilter* filter) {
    if (!useCast) {
        ReportNothingFound();
        return;
    }
    // Both centres move back by the same vector, so the capsule keeps its length and tilt. backOff
    // is a true distance only when direction has unit length: with (0, 0, 2) and backOff 0.5 the
    // shape moves back by 1.
    const Vec3 backStep = direction * backOff;
    const int count =
        Physics::CapsuleCastNonAlloc(worldOrigin1 - backStep, worldOrigin2 - backStep, radius, direction, hits.data(),
                                     kHitBufferSize, maxDistance, layerMask, triggers, ignoreObject.Get());
    ResolveHits(count, ignoreTags, filter, radius);
}

}  // namespace varn
