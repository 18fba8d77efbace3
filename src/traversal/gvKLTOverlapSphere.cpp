/*
 * Collects the colliders that overlap a sphere at one place, with no sweep and so a distance of 0.
 * The constructors size the results buffer; each Overlap overload picks the world centre and the
 * tag list and calls OverlapAt. That fills the buffer, lets GetOverlaps build a new resultList
 * from it and sets isDetected. The buffer holds raw pointers from the query before rejection,
 * resultList only what was accepted.
 */
#include "traversal/gvKLTOverlapSphere.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace varn {

gvKLTOverlapSphere::gvKLTOverlapSphere(float radius_, int resultCount) : radius(radius_) {
    SizeResults(resultCount);
}

gvKLTOverlapSphere::gvKLTOverlapSphere(Vec3 origin_, float radius_, int resultCount)
    : origin(origin_), radius(radius_) {
    SizeResults(resultCount);
}

gvKLTOverlapSphere::gvKLTOverlapSphere(Vec3 origin_, float radius_, int resultCount, float backOff_)
    : gvKLTOverlapSphere(origin_, radius_, resultCount) {
    backOff = backOff_;
}

void gvKLTOverlapSphere::SizeResults(int resultCount) {
    // The buffer needs at least one slot, so 0 or a negative count is logged and raised to 1. This
    // also keeps the cast to size_t below from turning a negative count into a huge size.
    if (resultCount < 1) {
        Log::Warning("gvKLTOverlapSphere: result count " + std::to_string(resultCount) +
                     " leaves no room for a collider; using 1");
        resultCount = 1;
    }
    results.assign(static_cast<std::size_t>(resultCount), nullptr);
}

void gvKLTOverlapSphere::ClearResult() {
    isDetected = false;
    distance = 0.0f;
    // Empties the shared list itself, so whoever holds this same list, including a copy of this
    // object made since the last query, sees it emptied too.
    resultList->clear();
}

void gvKLTOverlapSphere::Overlap(int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter, bool) {
    OverlapAt(origin, layerMask, triggers, nullptr, filter);
}

void gvKLTOverlapSphere::Overlap(int layerMask, QueryTriggerInteraction triggers,
                                 const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool) {
    OverlapAt(origin, layerMask, triggers, &ignoreTags, filter);
}

void gvKLTOverlapSphere::Overlap(const Transform& transform, int layerMask, QueryTriggerInteraction triggers,
                                 IKLTColliderFilter* filter, bool) {
    OverlapAt(transform.TransformPoint(origin), layerMask, triggers, nullptr, filter);
}

void gvKLTOverlapSphere::Overlap(const Transform& transform, int layerMask, QueryTriggerInteraction triggers,
                                 const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool) {
    OverlapAt(transform.TransformPoint(origin), layerMask, triggers, &ignoreTags, filter);
}

void gvKLTOverlapSphere::OverlapAt(Vec3 worldOrigin, int layerMask, QueryTriggerInteraction triggers,
                                   const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter) {
    if (!useCast) {
        // resultList keeps the list of the last query here; isDetected is what tells that nothing
        // was found.
        ReportNothingFound();
        return;
    }
    const int count = Physics::OverlapSphereNonAlloc(
        worldOrigin, radius, results.data(), static_cast<int>(results.size()), layerMask, triggers, ignoreObject.Get());
    const std::span<Collider* const> buffer(results.data(), results.size());
    const int accepted = ignoreTags != nullptr ? GetOverlaps(count, *ignoreTags, filter, buffer, resultList)
                                               : GetOverlaps(count, filter, buffer, resultList);
    isDetected = accepted > 0;
    distance = 0.0f;
}

}  // namespace varn
