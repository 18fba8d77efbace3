#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace varn {

class Collider;
class IKLTColliderFilter;

// The colliders an overlap query accepted. Shared so that a holder of an earlier result
// keeps it: each query stores a fresh list rather than refilling the old one.
using KLTColliderList = std::shared_ptr<std::vector<Ref<Collider>>>;

// The base of the cast family: a settings record that a component holds by value, probes
// the physics world with when it wants to, and reads the results of (isDetected, distance,
// hit). On top of the engine's queries it adds a back-off (the query starts that far behind
// its origin, the distance is still measured from the origin), a rejection pass (hits at
// distance 0, ignored tags, a collider filter) that keeps the closest surviving hit, and
// rounding of the distance to two decimals.
//
// The multi-hit queries write into the 8-entry `hits` buffer, which is never grown: with
// more candidates than that, the 8 nearest the engine returns are all that is examined.
class gvKLTCast {
public:
    static constexpr int kHitBufferSize = 8;

    // false: every query reports nothing without asking the physics world.
    bool useCast = true;
    // Colliders on this object or below it (the caster's own body) are left out of every
    // query before the physics world looks at them closely.
    ObjectRef ignoreObject;
    float backOff = 0.0f;
    bool isDetected = false;
    // From the origin to the hit, rounded to 2 decimals; negative when the hit lies inside
    // the back-off zone, 0 when nothing was found.
    float distance = 0.0f;
    RaycastHit hit;
    std::array<RaycastHit, kHitBufferSize> hits{};

    gvKLTCast();
    virtual ~gvKLTCast() = default;
    gvKLTCast(const gvKLTCast&) = default;
    gvKLTCast& operator=(const gvKLTCast&) = default;

    virtual void ClearResult();
    // Writes the closest acceptable hit of the first hitCount entries to outHit (zeroed
    // first; on equal distances the earlier entry stays) and returns how many entries were
    // accepted. Rejected: distance 0 or less, or refused by the filter (when given).
    virtual int GetClosestHit(int hitCount, IKLTColliderFilter* filter, std::span<const RaycastHit> buffer,
                              RaycastHit& outHit);
    // As above, and also rejecting hits whose collider's object has a tag of ignoreTags
    // (tested first).
    virtual int GetClosestHit(int hitCount, const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter,
                              std::span<const RaycastHit> buffer, RaycastHit& outHit);
    // Stores a new list in `out` with the accepted colliders of the first hitCount entries,
    // in buffer order, and returns how many were accepted.
    virtual int GetOverlaps(int hitCount, IKLTColliderFilter* filter, std::span<Collider* const> buffer,
                            KLTColliderList& out);
    virtual int GetOverlaps(int hitCount, const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter,
                            std::span<Collider* const> buffer, KLTColliderList& out);

protected:
    // The end of every multi-hit query: selects the closest hit of the `hits` buffer and
    // fills the results; extraLength is what the shape adds to the hit distance (a sphere's
    // radius).
    void ResolveHits(int hitCount, const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter,
                     float extraLength);
    // Nothing acceptable (or useCast is off): `hit` is left as it is.
    void ReportNothingFound();
    void ReportDistance(float resultLength);

private:
    int SelectClosest(int hitCount, const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter,
                      std::span<const RaycastHit> buffer, RaycastHit& outHit) const;
    int CollectOverlaps(int hitCount, const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter,
                        std::span<Collider* const> buffer, KLTColliderList& out) const;
};

// Whether the collider's object carries one of the tags.
bool KLTHasIgnoredTag(const Collider& collider, const std::vector<std::string>& ignoreTags);

}  // namespace varn
