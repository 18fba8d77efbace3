/*
 * Forwards each static call to the NavMeshService of the engine that is current at that moment, so
 * this code holds no mesh, settings or path of its own.
 */
#include "platform/nav/NavMesh.h"

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshService.h"

namespace varn {
namespace {

NavMeshService& Current() {
    return Engine::Current().Service<NavMeshService>();
}

}  // namespace

// The public header spells the mask out as a number of its own; this keeps its default arguments
// equal to the service's value.
static_assert(NavMesh::kAllAreas == NavMeshService::kAllAreas);

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit, int areaMask) {
    return Current().SamplePosition(point, maxDistance, hit, areaMask);
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path, int areaMask) {
    return Current().CalculatePath(from, to, path, areaMask);
}

bool NavMesh::Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit, int areaMask) {
    return Current().Raycast(from, to, hit, areaMask);
}

void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) {
    Current().SetBuildSettings(settings);
}

const NavMeshBuildSettings& NavMesh::BuildSettings() {
    return Current().BuildSettings();
}

bool NavMesh::Rebuild() {
    return Current().Rebuild();
}

}  // namespace varn
