#pragma once

#include "platform/engine/Vec3.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace varn {

// The current engine's navigation mesh, for game code (see NavMeshService for when the
// mesh is built and how agents move).
class NavMesh {
public:
    static constexpr int kAllAreas = -1;

    static bool SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit, int areaMask = kAllAreas);
    static bool CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path, int areaMask = kAllAreas);
    static bool Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit, int areaMask = kAllAreas);

    static void SetBuildSettings(const NavMeshBuildSettings& settings);
    static const NavMeshBuildSettings& BuildSettings();
    // Rebuilds from the active sources now (after sources moved or changed shape).
    static bool Rebuild();
};

}  // namespace varn
