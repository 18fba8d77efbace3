/*
 * Sends a ray through the physics world and keeps the closest acceptable hit. The Cast overloads
 * only settle the world origin and the tag list; CastFrom runs the query into the inherited hits
 * buffer, and ResolveHits turns that into isDetected, distance and hit.
 */
#include "traversal/gvKLTRayCast.h"

#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace varn {

gvKLTRayCast::gvKLTRayCast(Vec3 origin_, float maxDistance_) : origin(origin_), maxDistance(maxDistance_) {}

gvKLTRayCast::gvKLTRayCast(Vec3 origin_, float maxDistance_, float backOff_) : gvKLTRayCast(origin_, maxDistance_) {
    backOff = backOff_;
}

void gvKLTRayCast::Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter,
                        bool) {
    CastFrom(origin, direction, layerMask, triggers, nullptr, filter);
}

void gvKLTRayCast::Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                        const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool) {
    CastFrom(origin, direction, layerMask, triggers, &ignoreTags, filter);
}

void gvKLTRayCast::Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                        IKLTColliderFilter* filter, bool) {
    // Only origin is converted to world space; direction is used as given and must already be a
    // world direction.
    CastFrom(transform.TransformPoint(origin), direction, layerMask, triggers, nullptr, filter);
}

void gvKLTRayCast::Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                        const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool) {
    CastFrom(transform.TransformPoint(origin), direction, layerMask, triggers, &ignoreTags, filter);
}

void gvKLTRayCast::CastFrom(Vec3 worldOrigin, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                            const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter) {
    if (!useCast) {
        ReportNothingFound();
        return;
    }
    // With the origin at z = 0, direction (0, 0, 1) and backOff 0.5, the ray starts at z = -0.5.
    // maxDistance counts from there, so a value of 2 reaches to z = 1.5.
    const Vec3 start = worldOrigin - direction * backOff;
    const int count = Physics::RaycastNonAlloc(start, direction, hits.data(), kHitBufferSize, maxDistance, layerMask,
                                               triggers, ignoreObject.Get());
    // A ray has no thickness, so nothing is added to the hit distance.
    ResolveHits(count, ignoreTags, filter, 0.0f);
}

}  // namespace varn
