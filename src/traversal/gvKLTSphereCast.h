#pragma once

#include <string>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "traversal/gvKLTCast.h"

namespace varn {

class Transform;

// A sphere swept from origin along a direction. With a transform, origin is in that
// transform's local space (position, rotation and scale); without one it is a world point.
// The direction is used as given (not normalised). The result distance includes the radius:
// it reaches the sphere's leading surface.
//
// Cast collects up to 8 hits and keeps the closest acceptable one. CastOnly and
// CastOnlyExcept take the single nearest surface on the searched layers (no zero-distance
// rejection, no filter) and count it only when its layer is in the target mask, so a
// surface on another layer in front of a target hides the target.
//
// The debug, duration and depthTest arguments only feed the (empty) debug drawing.
class gvKLTSphereCast : public gvKLTCast {
public:
    Vec3 origin;
    float radius = 0.1f;
    float maxDistance = 2.0f;

    gvKLTSphereCast() = default;
    gvKLTSphereCast(Vec3 origin, float radius, float maxDistance);
    gvKLTSphereCast(Vec3 origin, float radius, float maxDistance, float backOff);

    void Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter = nullptr,
              bool debug = false);
    void Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter, bool debug,
              float duration, bool depthTest);
    void Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool debug, float duration,
              bool depthTest);
    void Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              IKLTColliderFilter* filter, bool debug, float duration, bool depthTest);
    void Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Cast(const Transform& transform, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
              const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter, bool debug, float duration,
              bool depthTest);

    // Against the default query layers, with the world's trigger setting.
    void CastOnly(const Transform& transform, Vec3 direction, int targetMask, bool debug = false);
    void CastOnly(const Transform& transform, Vec3 direction, int targetMask, bool debug, float duration,
                  bool depthTest);
    void CastOnly(const Transform& transform, Vec3 direction, int targetMask,
                  const std::vector<std::string>& ignoreTags, bool debug = false);
    void CastOnly(const Transform& transform, Vec3 direction, int targetMask,
                  const std::vector<std::string>& ignoreTags, bool debug, float duration, bool depthTest);

    // Against every layer but those of exceptMask, ignoring triggers.
    void CastOnlyExcept(const Transform& transform, Vec3 direction, int targetMask, int exceptMask, bool debug = false);
    void CastOnlyExcept(const Transform& transform, Vec3 direction, int targetMask, int exceptMask, bool debug,
                        float duration, bool depthTest);
    void CastOnlyExcept(const Transform& transform, Vec3 direction, int targetMask, int exceptMask,
                        const std::vector<std::string>& ignoreTags, bool debug = false);
    void CastOnlyExcept(const Transform& transform, Vec3 direction, int targetMask, int exceptMask,
                        const std::vector<std::string>& ignoreTags, bool debug, float duration, bool depthTest);

private:
    void CastFrom(Vec3 worldOrigin, Vec3 direction, int layerMask, QueryTriggerInteraction triggers,
                  const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter);
    void CastSingleFrom(Vec3 worldOrigin, Vec3 direction, int searchMask, QueryTriggerInteraction triggers,
                        int targetMask, const std::vector<std::string>* ignoreTags);
};

}  // namespace varn
