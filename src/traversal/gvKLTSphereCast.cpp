/*
 * Sweeps a sphere through the physics world in two ways. The Cast overloads meet in CastFrom,
 * which gathers several hits and lets ResolveHits choose the closest acceptable one. The CastOnly
 * and CastOnlyExcept overloads meet in CastSingleFrom, which asks for a single hit and accepts it
 * only if it lies on a target layer, so something nearer on another searched layer hides the
 * target. Both ways set isDetected and distance, and both add the radius to the distance and take
 * the back-off from it.
 */
#include "traversal/gvKLTSphereCast.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "traversal/KLTLayerMask.h"

namespace varn {

gvKLTSphereCast::gvKLTSphereCast(Vec3 origin_, float radius_, float maxDistance_)
    : origin(origin_), radius(radius_), maxDistance(maxDistance_) {}

gvKLTSphereCast::gvKLTSphereCast(Vec3 origin_, float radius_, float maxDistance_, float backOff_)
    : gvKLTSphereCast(origin_, radius_, maxDistance_) {
    // backOff belongs to the base class, so an initialiser list here could not set it.
    backOff = backOff_;
}

// ---- Cast ----

void gvKLTSphereCast::Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter,
                           bool) {
    CastFrom(origin, direction, layerMask, triggers, nullptr, filter);
}

// The three unnamed trailing parameters are not read, so the result is the same as from the
// shorter overload.
void gvKLTSphereCast::Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter,
                           bool, float, bool) {
    CastFrom(origin, direction, layerMask, triggers, nullptr, filter);
}

void gvKLTSphereCast::Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                           const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool) {
    CastFrom(origin, direction, layerMask, triggers, &ignoreTags, filter);
}

void gvKLTSphereCast::Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                           const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool, float, bool) {
    CastFrom(origin, direction, layerMask, triggers, &ignoreTags, filter);
}

// Only origin passes through the transform: radius is used unscaled, and direction is taken as a
// world direction.
void gvKLTSphereCast::Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                           IKLTColliderFilter* filter, bool) {
    CastFrom(transform.TransformPoint(origin), direction, layerMask, triggers, nullptr, filter);
}

void gvKLTSphereCast::Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                           IKLTColliderFilter* filter, bool, float, bool) {
    CastFrom(transform.TransformPoint(origin), direction, layerMask, triggers, nullptr, filter);
}

void gvKLTSphereCast::Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                           const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool) {
    CastFrom(transform.TransformPoint(origin), direction, layerMask, triggers, &ignoreTags, filter);
}

void gvKLTSphereCast::Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                           const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool, float, bool) {
    CastFrom(transform.TransformPoint(origin), direction, layerMask, triggers, &ignoreTags, filter);
}

void gvKLTSphereCast::CastFrom(Vec3 worldOrigin, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                               const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter) {
    if (!useCast) {
        ReportNothingFound();
        return;
    }
    // Starting behind the origin lets a surface that already touches the sphere at the origin be
    // met at a distance above 0; SelectClosest throws away hits at 0.
    const Vec3 start = worldOrigin - direction * backOff;
    const int count = Physics::SphereCastNonAlloc(start, radius, direction, hits.data(), kHitBufferSize, maxDistance,
                                                  layerMask, triggers, ignoreObject.Get());
    // The hit distance is how far the centre travels until contact, and adding radius carries it
    // to the front of the sphere: radius 0.3 and a hit at 1.2 give 1.5 when backOff is 0.
    ResolveHits(count, ignoreTags, filter, radius);
}

// ---- CastOnly ----

void gvKLTSphereCast::CastOnly(const Transform& transform, Vec3 direction, int targetMask, bool) {
    // Searches the default layers, so whatever stands there can block the target. targetMask does
    // not narrow the search; it only judges the hit that comes back.
    CastSingleFrom(transform.TransformPoint(origin), direction, kDefaultRaycastLayers,
                   QueryTriggerInteraction::UseGlobal, targetMask, nullptr);
}

void gvKLTSphereCast::CastOnly(const Transform& transform, Vec3 direction, int targetMask, bool, float, bool) {
    CastSingleFrom(transform.TransformPoint(origin), direction, kDefaultRaycastLayers,
                   QueryTriggerInteraction::UseGlobal, targetMask, nullptr);
}

// A hit with an ignored tag ends in nothing found; the sweep does not go on to what lies behind
// it.
void gvKLTSphereCast::CastOnly(const Transform& transform, Vec3 direction, int targetMask,
                               const std::vector<std::string>& ignoreTags, bool) {
    CastSingleFrom(transform.TransformPoint(origin), direction, kDefaultRaycastLayers,
                   QueryTriggerInteraction::UseGlobal, targetMask, &ignoreTags);
}

void gvKLTSphereCast::CastOnly(const Transform& transform, Vec3 direction, int targetMask,
                               const std::vector<std::string>& ignoreTags, bool, float, bool) {
    CastSingleFrom(transform.TransformPoint(origin), direction, kDefaultRaycastLayers,
                   QueryTriggerInteraction::UseGlobal, targetMask, &ignoreTags);
}

void gvKLTSphereCast::CastOnlyExcept(const Transform& transform, Vec3 direction, int targetMask, int exceptMask, bool) {
    // The complement searches every layer but those of exceptMask: with exceptMask 0b0100, layer 2
    // is passed through, and with 0 no layer is left out. A layer set in both masks is never
    // searched, so it cannot be detected. Triggers are ignored.
    CastSingleFrom(transform.TransformPoint(origin), direction, ~exceptMask, QueryTriggerInteraction::Ignore,
                   targetMask, nullptr);
}

void gvKLTSphereCast::CastOnlyExcept(const Transform& transform, Vec3 direction, int targetMask, int exceptMask, bool,
                                     float, bool) {
    CastSingleFrom(transform.TransformPoint(origin), direction, ~exceptMask, QueryTriggerInteraction::Ignore,
                   targetMask, nullptr);
}

void gvKLTSphereCast::CastOnlyExcept(const Transform& transform, Vec3 direction, int targetMask, int exceptMask,
                                     const std::vector<std::string>& ignoreTags, bool) {
    CastSingleFrom(transform.TransformPoint(origin), direction, ~exceptMask, QueryTriggerInteraction::Ignore,
                   targetMask, &ignoreTags);
}

void gvKLTSphereCast::CastOnlyExcept(const Transform& transform, Vec3 direction, int targetMask, int exceptMask,
                                     const std::vector<std::string>& ignoreTags, bool, float, bool) {
    CastSingleFrom(transform.TransformPoint(origin), direction, ~exceptMask, QueryTriggerInteraction::Ignore,
                   targetMask, &ignoreTags);
}

void gvKLTSphereCast::CastSingleFrom(Vec3 worldOrigin, Vec3 direction, int searchMask, QueryTriggerInteraction triggers,
                                     int targetMask, const std::vector<std::string>* ignoreTags) {
    if (!useCast) {
        ReportNothingFound();
        return;
    }
    const Vec3 start = worldOrigin - direction * backOff;
    // The query writes straight into hit, so after a refused find hit still describes the refused
    // collider. Read isDetected before using it.
    const bool found =
        Physics::SphereCast(start, radius, direction, hit, maxDistance, searchMask, triggers, ignoreObject.Get());
    // The null test must come before the tag and layer reads, which go through the collider. With
    // targetMask 1 << 8, a wall on layer 0 at distance 1 and a target on layer 8 at distance 2,
    // the query returns the wall, the layer test fails and nothing is detected. Unlike
    // SelectClosest, this applies no collider filter and no test for distance 0.
    const bool counts = found && hit.collider != nullptr &&
                        (ignoreTags == nullptr || !KLTHasIgnoredTag(*hit.collider, *ignoreTags)) &&
                        LayerMaskContains(targetMask, hit.collider->Object().Layer());
    if (counts) {
        isDetected = true;
        ReportDistance(hit.distance + radius - backOff);
    } else {
        ReportNothingFound();
    }
}

}  // namespace varn
