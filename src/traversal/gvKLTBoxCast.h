#pragma once

#include <string>
#include <vector>

#include "platform/engine/Quat.h"
#include "platform/physics/PhysicsTypes.h"
#include "traversal/gvKLTCast.h"

namespace varn {

class Transform;

// A box of halfExtents (not scaled) and the given orientation swept from origin along a
// direction; origin is local to the transform when one is passed, else a world point.
// Keeps the closest acceptable of up to 8 hits. lossyScale only feeds the debug drawing.
class gvKLTBoxCast : public gvKLTCast {
public:
    Vec3 origin;
    Vec3 halfExtents{1.0f, 0.1f, 0.0f};
    float maxDistance = 2.0f;

    gvKLTBoxCast() = default;
    gvKLTBoxCast(Vec3 origin, Vec3 halfExtents, float maxDistance);
    gvKLTBoxCast(Vec3 origin, Vec3 halfExtents, float maxDistance, float backOff);

    void Cast(Vec3 direction, Quat orientation, Vec3 lossyScale, int layerMask, QueryTriggerInteraction triggers,
              IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(Vec3 direction, Quat orientation, Vec3 lossyScale, int layerMask, QueryTriggerInteraction triggers,
              const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(const Transform& transform, Vec3 direction, Quat orientation, Vec3 lossyScale, int layerMask,
              QueryTriggerInteraction triggers, IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(const Transform& transform, Vec3 direction, Quat orientation, Vec3 lossyScale, int layerMask,
              QueryTriggerInteraction triggers, const std::vector<std::string>& ignoreTags,
              IKLTColliderFilter* filter = nullptr, bool debug = false);

private:
    void CastFrom(Vec3 worldOrigin, Vec3 direction, Quat orientation, int layerMask, QueryTriggerInteraction triggers,
                  const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter);
};

}  // namespace varn
