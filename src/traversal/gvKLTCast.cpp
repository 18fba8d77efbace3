/*
 * Turns the raw output of a physics query into one result. Derived casts fill hits and call
 * ResolveHits, which goes through the virtual GetClosestHit to SelectClosest and then stores
 * isDetected and distance beside hit. Overlap queries go through GetOverlaps to CollectOverlaps
 * instead. Inside, a null tag pointer means no tag test, which lets each pair of public overloads
 * share one loop.
 */
#include "traversal/gvKLTCast.h"

#include <algorithm>

#include "platform/engine/MathUtil.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "traversal/IKLTColliderFilter.h"
#include "traversal/KLTMath.h"

namespace varn {

bool KLTHasIgnoredTag(const Collider& collider, const std::vector<std::string>& ignoreTags) {
    const std::string& tag = collider.Object().Tag();
    return std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end();
}

namespace {

// A hit count that the buffer can actually hold (a bad count from a caller reads no further).
int UsableCount(int hitCount, std::size_t bufferSize) {
    // For a buffer of 8, a count of -1 becomes 0 and a count of 12 becomes 8.
    return MathUtil::Clamp(hitCount, 0, static_cast<int>(bufferSize));
}

bool Rejected(Collider* collider, const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter) {
    // A null entry has no tag to compare and nothing to hand to the filter, so it is kept and
    // counted.
    if (collider == nullptr) return false;
    if (ignoreTags != nullptr && KLTHasIgnoredTag(*collider, *ignoreTags)) return true;
    return filter != nullptr && filter->FilterCollider(*collider);
}

}  // namespace

gvKLTCast::gvKLTCast() {
    // During construction this runs the base version even for a derived object, whose own members
    // do not exist yet.
    ClearResult();
}

void gvKLTCast::ClearResult() {
    isDetected = false;
    distance = 0.0f;
    hit = RaycastHit();
}

int gvKLTCast::GetClosestHit(int hitCount, IKLTColliderFilter* filter, std::span<const RaycastHit> buffer,
                             RaycastHit& outHit) {
    return SelectClosest(hitCount, nullptr, filter, buffer, outHit);
}

int gvKLTCast::GetClosestHit(int hitCount, const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter,
                             std::span<const RaycastHit> buffer, RaycastHit& outHit) {
    return SelectClosest(hitCount, &ignoreTags, filter, buffer, outHit);
}

int gvKLTCast::GetOverlaps(int hitCount, IKLTColliderFilter* filter, std::span<Collider* const> buffer,
                           KLTColliderList& out) {
    return CollectOverlaps(hitCount, nullptr, filter, buffer, out);
}

int gvKLTCast::GetOverlaps(int hitCount, const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter,
                           std::span<Collider* const> buffer, KLTColliderList& out) {
    return CollectOverlaps(hitCount, &ignoreTags, filter, buffer, out);
}

int gvKLTCast::SelectClosest(int hitCount, const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter,
                             std::span<const RaycastHit> buffer, RaycastHit& outHit) const {
    // Resetting first means that outHit holds a default RaycastHit when nothing is accepted, not
    // the hit of an earlier query.
    outHit = RaycastHit();
    const int count = UsableCount(hitCount, buffer.size());
    // Starts from the full count and drops by one for each rejection: distances 0, 1.5, 0.7 and
    // 0.7 with no tags or filter return 3 and select the third entry.
    int remaining = count;
    float best = MathUtil::kInfinity;
    for (int i = 0; i < count; ++i) {
        const RaycastHit& candidate = buffer[static_cast<std::size_t>(i)];
        if (candidate.collider != nullptr && ignoreTags != nullptr &&
            KLTHasIgnoredTag(*candidate.collider, *ignoreTags)) {
            --remaining;
            continue;
        }
        // A shape that starts inside a collider reports it at distance 0: it tells nothing
        // about what lies ahead.
        if (candidate.distance <= 0.0f) {
            --remaining;
            continue;
        }
        // The filter comes last, so it is not asked about entries already refused. It is asked
        // even when the candidate is farther than the best so far, because the return value counts
        // every accepted entry.
        if (candidate.collider != nullptr && filter != nullptr && filter->FilterCollider(*candidate.collider)) {
            --remaining;
            continue;
        }
        if (candidate.distance < best) {
            outHit = candidate;
            best = candidate.distance;
        }
    }
    return remaining;
}

int gvKLTCast::CollectOverlaps(int hitCount, const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter,
                               std::span<Collider* const> buffer, KLTColliderList& out) const {
    out = std::make_shared<std::vector<Ref<Collider>>>();
    const int count = UsableCount(hitCount, buffer.size());
    int accepted = 0;
    for (int i = 0; i < count; ++i) {
        Collider* collider = buffer[static_cast<std::size_t>(i)];
        if (Rejected(collider, ignoreTags, filter)) continue;
        out->push_back(Ref<Collider>(collider));
        ++accepted;
    }
    return accepted;
}

void gvKLTCast::ResolveHits(int hitCount, const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter,
                            float extraLength) {
    const std::span<const RaycastHit> buffer(hits.data(), hits.size());
    const int remaining = ignoreTags != nullptr ? GetClosestHit(hitCount, *ignoreTags, filter, buffer, hit)
                                                : GetClosestHit(hitCount, filter, buffer, hit);
    if (remaining > 0) {
        isDetected = true;
        // The hit distance counts from the pulled-back start, so backOff is taken off again.
        // Radius 0.5, backOff 0.25 and a hit at 1.5 give 1.5 + 0.5 - 0.25 = 1.75.
        ReportDistance(hit.distance + extraLength - backOff);
    } else {
        isDetected = false;
        distance = 0.0f;
    }
}

void gvKLTCast::ReportNothingFound() {
    isDetected = false;
    distance = 0.0f;
}

void gvKLTCast::ReportDistance(float resultLength) {
    distance = KLTMath::Round(resultLength, 2);
}

}  // namespace varn
