#pragma once

#include <string>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "traversal/gvKLTCast.h"

namespace varn {

class Transform;

// A capsule between the centres origin1 and origin2 swept along a direction; both origins
// are local to the transform when one is passed, else world points. Keeps the closest
// acceptable of up to 8 hits; like the sphere cast, the distance includes the radius.
class gvKLTCapsuleCast : public gvKLTCast {
public:
    Vec3 origin1;
    Vec3 origin2;
    float radius = 0.1f;
    float maxDistance = 2.0f;

    gvKLTCapsuleCast() = default;
    gvKLTCapsuleCast(Vec3 origin1, Vec3 origin2, float radius, float maxDistance);
    gvKLTCapsuleCast(Vec3 origin1, Vec3 origin2, float radius, float maxDistance, float backOff);

    void Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter = nullptr,
              bool debug = false);
    void Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter = nullptr, bool debug = false);

private:
    void CastFrom(Vec3 worldOrigin1, Vec3 worldOrigin2, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                  const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter);
};

}  // namespace varn
