#pragma once

#include <string>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "traversal/gvKLTCast.h"

namespace varn {

class Collider;
class Transform;

// The colliders overlapping a sphere at origin (local to the transform when one is passed,
// else a world point; no back-off applies). The accepted colliders land in resultList,
// which every query replaces with a new list (a holder of the previous one keeps it);
// ClearResult empties the current list in place. `results` is the query buffer, sized once
// by the constructor (8 unless a result count is given).
class gvKLTOverlapSphere : public gvKLTCast {
public:
    static constexpr int kDefaultResultCount = 8;

    Vec3 origin;
    float radius = 0.1f;
    KLTColliderList resultList = std::make_shared<std::vector<Ref<Collider>>>();
    std::vector<Collider*> results = std::vector<Collider*>(kDefaultResultCount, nullptr);

    gvKLTOverlapSphere() = default;
    gvKLTOverlapSphere(float radius, int resultCount);
    gvKLTOverlapSphere(Vec3 origin, float radius, int resultCount);
    gvKLTOverlapSphere(Vec3 origin, float radius, int resultCount, float backOff);

    void ClearResult() override;

    void Overlap(int layerMask, QueryTriggerInteraction triggers, IKLTColliderFilter* filter = nullptr,
                 bool debug = false);
    void Overlap(int layerMask, QueryTriggerInteraction triggers, const std::vector<std::string>& ignoreTags,
                 IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Overlap(const Transform& transform, int layerMask, QueryTriggerInteraction triggers,
                 IKLTColliderFilter* filter = nullptr, bool debug = false);
    void Overlap(const Transform& transform, int layerMask, QueryTriggerInteraction triggers,
                 const std::vector<std::string>& ignoreTags, IKLTColliderFilter* filter = nullptr, bool debug = false);

private:
    void SizeResults(int resultCount);
    void OverlapAt(Vec3 worldOrigin, int layerMask, QueryTriggerInteraction triggers,
                   const std::vector<std::string>* ignoreTags, IKLTColliderFilter* filter);
};

}  // namespace varn
