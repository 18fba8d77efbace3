#pragma once

#include <string>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "traversal/gvKLTCast.h"

namespace varn {

class Transform;

// A ray from origin along a direction (as given, not normalised); origin is local to the
// transform when one is passed, else a world point. Keeps the closest acceptable of up to
// 8 hits; the distance is measured from origin, so a hit inside the back-off zone reads
// negative.
class gvKLTRayCast : public gvKLTCast {
public:
    Vec3 origin;
    float maxDistance = 2.0f;

    gvKLTRayCast() = default;
    gvKLTRayCast(Vec3 origin, float maxDistance);
    gvKLTRayCast(Vec3 origin, float maxDistance, float backOff);

    void Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter = nullptr,
              bool debug = false);
    void Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter = nullptr, bool debug = false);

private:
    void CastFrom(Vec3 worldOrigin, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                  const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter);
};

}  // namespace varn
