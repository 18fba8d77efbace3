#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace varn {

class NavMeshAgent;
class NavMeshSource;

// The navigation mesh of one engine and the agents that walk on it.
//
// The mesh is built from the active NavMeshSource components, lazily: the first query or
// frame with agents after a source became active or inactive (a scene load, an object
// switched on) rebuilds it. Agents move in AfterUpdate, after every Update, so a
// destination set in Update is walked towards in the same frame.
//
// Area masks: bit 0 is the walkable area, which every polygon has; kAllAreas is -1.
class NavMeshService : public EngineService {
public:
    static constexpr int kAllAreas = -1;
    // Upper bounds of one path: polygons crossed and corners kept.
    static constexpr int kMaxPathPolys = 512;
    static constexpr int kMaxCorners = 128;

    NavMeshService();
    ~NavMeshService() override;

    const NavMeshBuildSettings& BuildSettings() const { return settings_; }
    // New settings rebuild the mesh when it is next needed.
    void SetBuildSettings(const NavMeshBuildSettings& settings);
    // Rebuilds now from the active sources; false (with the reason logged) when that gives
    // no mesh.
    bool Rebuild();
    // The mesh is rebuilt when it is next needed (for sources that moved or changed shape).
    void Invalidate() { dirty_ = true; }
    bool HasMesh();
    int TileCount();
    int PolygonCount();
    // Changes every time the mesh is rebuilt; agents re-place themselves when it does.
    std::uint64_t Version() const { return version_; }

    // The point of the mesh nearest to `point`, if one lies within maxDistance.
    bool SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit, int areaMask = kAllAreas);
    // The corners of the shortest walk from `from` to `to`; false when there is no path at
    // all (a partial path to the nearest reachable point still returns true).
    bool CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path, int areaMask = kAllAreas);
    // Walks a straight line over the mesh from `from` towards `to`; true when an edge of
    // the mesh stops it first (hit holds where), false when the line is clear.
    bool Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit, int areaMask = kAllAreas);

    // ---- for agents ----
    // The polygon within halfExtents of `point` nearest to it, and the nearest point on it.
    bool FindNearest(const Vec3& point, const Vec3& halfExtents, int areaMask, std::uint32_t& poly, Vec3& nearest);
    // Fills corners (start and end included) of the walk from `start` on startPoly to the
    // mesh point nearest `end`; returns the corner count, 0 with status Invalid when the
    // end is not near the mesh. `truncated` tells that the walk goes on past the last corner.
    int FindCorners(std::uint32_t startPoly, const Vec3& start, const Vec3& end, int areaMask, Vec3* corners,
                    int maxCorners, NavMeshPathStatus& status, bool& truncated);
    // Slides from `from` towards `to` over the mesh surface, staying on it; `poly` follows.
    bool MoveAlongSurface(std::uint32_t& poly, const Vec3& from, const Vec3& to, int areaMask, Vec3& result);

    void AddSource(NavMeshSource& source);
    void RemoveSource(NavMeshSource& source);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    void AfterUpdate(float deltaTime) override;

private:
    bool EnsureBuilt();
    bool BuildFromSources(bool reportEmpty);
    const dtQueryFilter* Filter(int areaMask);

    NavMeshBuildSettings settings_;
    NavMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    bool dirty_ = false;
    std::uint64_t version_ = 0;
    std::vector<Ref<NavMeshSource>> sources_;
    std::vector<Ref<NavMeshAgent>> agents_;
    // Scratch space of path queries, kept so that per-frame queries allocate nothing.
    std::vector<std::uint32_t> pathPolys_;
    std::vector<float> straightPath_;
    std::vector<unsigned char> straightFlags_;
    std::vector<std::uint32_t> straightRefs_;
    std::vector<std::uint32_t> visited_;
};

}  // namespace varn
