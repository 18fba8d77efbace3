#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace varn {

class NavMeshAgent;
class NavMeshSource;

// The navigation mesh of one engine and the agents that walk on it.
//
// When a scene has been loaded the mesh is built from its active NavMeshSource components on
// worker threads; the first query or agent step waits for that build (and brings in at once the
// sources switched since), so its result never depends on timing. Sources made active outside a
// scene load (a test, a tool) have their mesh built at the first query.
//
// Once there is a mesh, a source switched on or off rebuilds only the tiles it covers, on a
// worker thread, while the old mesh keeps serving queries and agents. The work starts at the end
// of the frame of the switch and its tiles go into the mesh at the start of the frame
// kApplyDelayFrames later, waiting for the worker there if it has not finished, so the frame
// the mesh changes at is the same however fast the machine is. Rebuild() and new settings
// rebuild everything at once.
//
// Agents move in AfterUpdate, after every Update, so a destination set in Update is walked
// towards in the same frame.
//
// Area masks: bit 0 is the walkable area, which every polygon has; kAllAreas is -1.
class NavMeshService : public EngineService {
public:
    static constexpr int kAllAreas = -1;
    // Upper bounds of one path: polygons crossed and corners kept.
    static constexpr int kMaxPathPolys = 512;
    static constexpr int kMaxCorners = 128;
    // Frames between a source switching and its tiles going into the mesh.
    static constexpr int kApplyDelayFrames = 3;

    NavMeshService();
    ~NavMeshService() override;

    const NavMeshBuildSettings& BuildSettings() const { return settings_; }
    // New settings rebuild the mesh when it is next needed.
    void SetBuildSettings(const NavMeshBuildSettings& settings);
    // Rebuilds now from the active sources; false (with the reason logged) when that gives
    // no mesh.
    bool Rebuild();
    // The mesh is rebuilt when it is next needed (for sources that moved or changed shape).
    void Invalidate();
    // Tiles rebuilt by the last tile update put into the mesh (0 after a whole build).
    int LastRebuiltTileCount() const { return lastRebuiltTiles_; }
    // A rebuild is waiting to go into the mesh or to start.
    bool UpdatePending() const { return job_.valid() || wholeRebuildWanted_ || !dirtyBoxes_.empty(); }
    bool HasMesh();
    int TileCount();
    int PolygonCount();
    // What the navigation cache gave the last whole build (Loaded: its tiles were not built).
    NavMeshCache::Outcome LastCacheOutcome() const { return lastCacheOutcome_; }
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

    void BeginFrame() override;
    void AfterUpdate(float deltaTime) override;
    void EndOfFrame() override;
    void SceneLoaded() override;

private:
    struct SourceEntry {
        Ref<NavMeshSource> source;
        // Where its shape was when it was last put into the mesh (or added).
        Vec3 min;
        Vec3 max;
    };
    struct Box {
        Vec3 min;
        Vec3 max;
    };
    // What a worker builds: the whole mesh, or some tiles of the current one.
    struct BuildJob {
        bool whole = false;
        NavMeshBuildSettings settings;
        NavMeshGeometry geometry;
        NavMeshGrid grid;
        std::vector<std::pair<int, int>> tiles;
    };
    struct BuildResult {
        bool whole = false;
        NavMeshPtr mesh;
        NavMeshGrid grid;
        std::vector<NavTileData> tiles;
        std::vector<std::string> errors;
        // A cache file that could not be written: the game goes on, the next load builds again.
        std::string cacheWarning;
        NavMeshCache::Outcome cache = NavMeshCache::Outcome::Off;
        std::uint64_t cacheKey = 0;
    };

    static BuildResult RunJob(BuildJob job, bool lowPriority = false);
    static void BuildWholeMesh(const BuildJob& job, bool lowPriority, BuildResult& result);
    static BuildResult RunBackgroundJob(BuildJob job);
    bool EnsureBuilt();
    void BringInFirstSwitches();
    bool LoadSwitchedMesh(std::uint64_t key);
    void StoreSwitchedMesh(std::uint64_t key);
    bool BuildFromSources(bool reportEmpty);
    bool InstallMesh(NavMeshPtr mesh, const NavMeshGrid& grid);
    void CollectGeometry(NavMeshGeometry& geometry, const Box* within);
    void PrepareUpdate(BuildJob& job);
    void StartUpdate();
    void UpdateNow();
    void ApplyJob();
    void ApplyResult(BuildResult result);
    void DropJob();
    bool TilesFor(const Box& box, std::vector<std::pair<int, int>>& tiles) const;
    void MarkDirty(const Box& box);
    static Box BoundsOf(const NavMeshSource& source, NavMeshGeometry& scratch);
    const dtQueryFilter* Filter(int areaMask);

    NavMeshBuildSettings settings_;
    NavMeshPtr mesh_;
    NavMeshGrid grid_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    // No usable mesh: the next use builds one on the spot.
    bool syncBuild_ = false;
    // The sources changed beyond what a tile update covers: the next job rebuilds everything.
    bool wholeRebuildWanted_ = false;
    std::vector<Box> dirtyBoxes_;
    std::future<BuildResult> job_;
    // The frame a job's result goes into the mesh at; -1 for the scene's first build, which
    // goes in at its first use.
    long long jobApplyFrame_ = -1;
    long long frame_ = 0;
    int lastRebuiltTiles_ = 0;
    NavMeshCache::Outcome lastCacheOutcome_ = NavMeshCache::Outcome::Off;
    // The cache key of the scene's first build (0: none), what its first switches are keyed on.
    std::uint64_t loadKey_ = 0;
    std::uint64_t version_ = 0;
    std::vector<SourceEntry> sources_;
    NavMeshGeometry scratch_;
    std::vector<Ref<NavMeshAgent>> agents_;
    // Scratch space of path queries, kept so that per-frame queries allocate nothing.
    std::vector<std::uint32_t> pathPolys_;
    std::vector<float> straightPath_;
    std::vector<unsigned char> straightFlags_;
    std::vector<std::uint32_t> straightRefs_;
    std::vector<std::uint32_t> visited_;
};

}  // namespace varn
