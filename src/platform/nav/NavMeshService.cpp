/*
 * Owns the scene's navigation mesh: gathers geometry from the registered sources, builds or
 * updates the mesh, and answers position, path and ray queries on it. RunJob turns a BuildJob into
 * a BuildResult, at once or on a worker that holds its own copy of the geometry. Source changes
 * gather as dirty boxes; EndOfFrame starts a job for them and BeginFrame applies it a fixed number
 * of frames later. Queries go through EnsureBuilt, which brings in a scene's first build or runs a
 * postponed one. They share one query object, filter and set of buffers, so they must not run side
 * by side.
 */
#include "platform/nav/NavMeshService.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshSource.h"

namespace varn {
namespace {

static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "agents keep polygon references as 32-bit numbers");

// The size of Detour's node pool for a search. A path search that runs out of nodes ends with a
// partial path.
constexpr int kQueryNodes = 4096;
// How far from a destination the mesh is searched for the point to walk to.
constexpr float kEndSearchHorizontal = 4.0f;

// The deleter of query_: what dtAllocNavMeshQuery made has to go back through Detour's own free
// function, not through delete.
void FreeQuery(dtNavMeshQuery* query) {
    dtFreeNavMeshQuery(query);
}

// Detour takes points as three floats in a row, so this relies on Vec3 keeping x, y and z next to
// each other in that order.
const float* Raw(const Vec3& v) {
    return &v.x;
}
float* Raw(Vec3& v) {
    return &v.x;
}

template <class T>
void RemoveRef(std::vector<Ref<T>>& list, const T& item) {
    // Matches by address, not by value, and removes the first match; an item that is not in the
    // list changes nothing.
    const auto found = std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Get() == &item; });
    if (found != list.end()) list.erase(found);
}

}  // namespace

NavMeshService::NavMeshService()
    : query_(dtAllocNavMeshQuery(), &FreeQuery),
      filter_(std::make_unique<dtQueryFilter>()),
      pathPolys_(kMaxPathPolys),
      straightPath_(kMaxCorners * 3),
      straightFlags_(kMaxCorners),
      straightRefs_(kMaxCorners),
      visited_(16) {}

NavMeshService::~NavMeshService() {
    DropJob();
}

void NavMeshService::SetBuildSettings(const NavMeshBuildSettings& settings) {
    // Refused settings leave the old ones, and the mesh built with them, in use.
    if (std::string problem = NavMeshBuilder::Validate(settings); !problem.empty()) {
        Log::Error("NavMesh settings refused: " + problem);
        return;
    }
    settings_ = settings;
    Invalidate();
}

// Leaves the present mesh in place and lets the next EnsureBuilt replace it. The pending boxes can
// go, because that build reads every active source anyway.
void NavMeshService::Invalidate() {
    DropJob();
    dirtyBoxes_.clear();
    wholeRebuildWanted_ = false;
    syncBuild_ = true;
}

bool NavMeshService::Rebuild() {
    // A job still running was made from older geometry; applied later, it would overwrite the mesh
    // built here.
    DropJob();
    return BuildFromSources(true);
}

// Not a cheap question: it may wait for the worker or run a whole build on the calling thread.
bool NavMeshService::HasMesh() {
    return EnsureBuilt();
}

int NavMeshService::TileCount() {
    if (!EnsureBuilt()) return 0;
    // Taken as const because Detour's getTile by index is public in its const form alone.
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // The mesh has a fixed number of tile slots; one without a header is empty.
        if (tile != nullptr && tile->header != nullptr) ++count;
    }
    return count;
}

int NavMeshService::PolygonCount() {
    if (!EnsureBuilt()) return 0;
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
    }
    return count;
}

// An update job, whose jobApplyFrame_ is 0 or more, is left alone here, and the present mesh goes
// on serving until BeginFrame applies it. False means that there is no mesh to query.
bool NavMeshService::EnsureBuilt() {
    // The scene's first build goes in at its first use, whenever the worker finishes it, with
    // the switches made since (the scene's own first frame switches a few) at once: its first
    // use sees the same mesh however long the build took.
    if (job_.valid() && jobApplyFrame_ < 0) {
        ApplyJob();
        // If the first build gave no mesh, the switches stay pending, and EndOfFrame turns them
        // into a whole build at the next use.
        if (mesh_ && (wholeRebuildWanted_ || !dirtyBoxes_.empty())) BringInFirstSwitches();
    }
    if (syncBuild_) BuildFromSources(false);
    return mesh_ != nullptr;
}

// The scene's own first frames switch a few sources before the mesh is first used; the mesh
// with those switches is cached too, keyed on the first build and the geometry after them, so
// that a warm load builds no tiles at all. A miss updates the tiles as always and stores the
// result: the same bytes the next run then loads.
void NavMeshService::BringInFirstSwitches() {
    // ApplyResult leaves 0 here when the cache was off; the tiles are then updated without looking
    // for a file.
    const std::uint64_t firstBuild = loadKey_;
    if (firstBuild == 0) {
        UpdateNow();
        return;
    }
    NavMeshGeometry geometry;
    CollectGeometry(geometry, nullptr);
    // The first build's key belongs in the mix because its geometry fixed the grid. It is
    // multiplied first because, when the switches cancel out, both keys are equal and a plain xor
    // would give 0 for any such scene.
    const std::uint64_t key = NavMeshCache::KeyOf(settings_, geometry) ^ (firstBuild * 0x9e3779b97f4a7c15ull);
    if (LoadSwitchedMesh(key)) return;
    UpdateNow();
    StoreSwitchedMesh(key);
}

bool NavMeshService::LoadSwitchedMesh(std::uint64_t key) {
    std::vector<NavTileData> tiles;
    if (NavMeshCache::Load(key, grid_, tiles) != NavMeshCache::Outcome::Loaded) return false;
    NavMeshPtr mesh = NavMeshBuilder::CreateMesh(grid_);
    // The tiles go into a fresh mesh, so a miss or a tile that does not fit returns before the
    // present mesh or the pending boxes are touched, and UpdateNow can still work from them.
    if (!mesh || !NavMeshBuilder::ReplaceTiles(*mesh, tiles)) return false;
    std::vector<std::pair<int, int>> touched;
    bool whole = wholeRebuildWanted_;
    // No tile is built here; the boxes are walked just to report how many tiles the switches
    // touched, with 0 standing for a whole rebuild as in ApplyResult.
    for (const Box& box : dirtyBoxes_) whole = whole || !TilesFor(box, touched);
    dirtyBoxes_.clear();
    wholeRebuildWanted_ = false;
    ++version_;
    lastRebuiltTiles_ = whole ? 0 : static_cast<int>(touched.size());
    const NavMeshGrid grid = grid_;
    return InstallMesh(std::move(mesh), grid);
}

void NavMeshService::StoreSwitchedMesh(std::uint64_t key) {
    if (!mesh_) return;
    std::vector<NavTileData> tiles;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile == nullptr || tile->header == nullptr || tile->data == nullptr || tile->dataSize <= 0) continue;
        NavTileData copy;
        copy.x = tile->header->x;
        // Detour numbers its tiles by x and y in the ground plane, so its y is the z of the grid.
        copy.z = tile->header->y;
        copy.size = tile->dataSize;
        copy.data.reset(static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(tile->dataSize), DT_ALLOC_PERM)));
        // Storing goes ahead with the full set of tiles or not at all: a file lacking one would
        // later load as a complete mesh with a hole.
        if (!copy.data) return;
        std::memcpy(copy.data.get(), tile->data, static_cast<std::size_t>(tile->dataSize));
        tiles.push_back(std::move(copy));
    }
    std::string error;
    if (!NavMeshCache::Store(key, grid_, tiles, error)) Log::Warning("NavMesh: " + error);
}

bool NavMeshService::BuildFromSources(bool reportEmpty) {
    // Cleared before the build, so a failure is not tried again at each use; a later change of
    // sources or settings asks for a new one.
    syncBuild_ = false;
    wholeRebuildWanted_ = false;
    dirtyBoxes_.clear();
    ++version_;
    lastRebuiltTiles_ = 0;
    // Dropped first, so that a scene left without geometry ends up with no mesh instead of the old
    // one.
    mesh_.reset();
    BuildJob job;
    job.whole = true;
    job.settings = settings_;
    CollectGeometry(job.geometry, nullptr);
    if (job.geometry.Empty()) {
        if (reportEmpty) Log::Error("NavMesh: no active NavMeshSource to build the navigation mesh from");
        return false;
    }
    BuildResult result = RunJob(std::move(job));
    for (const std::string& error : result.errors) Log::Error(error);
    if (!result.cacheWarning.empty()) Log::Warning(result.cacheWarning);
    lastCacheOutcome_ = result.cache;
    return InstallMesh(std::move(result.mesh), result.grid);
}

bool NavMeshService::InstallMesh(NavMeshPtr mesh, const NavMeshGrid& grid) {
    mesh_ = std::move(mesh);
    grid_ = grid;
    if (!mesh_) return false;
    // The query object keeps a pointer to its mesh, so it has to be prepared again for each new
    // one. If that fails the mesh is dropped too, and EnsureBuilt then keeps queries away.
    if (dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        Log::Error("NavMesh: could not prepare queries on the new navigation mesh");
        mesh_.reset();
        return false;
    }
    return true;
}

// A whole build in the background (a scene's first, or one after a source beyond the grid) is
// long and nothing waits for it at once: it runs below the game's priority, so that it never
// takes the processor from a frame. Tile updates are short and waited for a few frames later:
// they run at the game's priority.
NavMeshService::BuildResult NavMeshService::RunBackgroundJob(BuildJob job) {
    // Read out before the job is moved into RunJob.
    const bool whole = job.whole;
    if (whole) NavMeshBuilder::LowerThisThreadsPriority();
    return RunJob(std::move(job), whole);
}

NavMeshService::BuildResult NavMeshService::RunJob(BuildJob job, bool lowPriority) {
    BuildResult result;
    result.whole = job.whole;
    // Errors raised on this thread are gathered in the result instead of logged from the worker;
    // whoever applies the result logs them.
    NavMeshBuilder::CollectErrorsOnThisThread(&result.errors);
    if (job.whole) {
        BuildWholeMesh(job, lowPriority, result);
    } else {
        result.grid = job.grid;
        result.tiles = NavMeshBuilder::BuildTiles(job.settings, job.geometry, job.grid, job.tiles, lowPriority);
    }
    // The collector points into `result`, a local, so it is taken away before returning.
    // BuildWholeMesh's early returns come through here as well.
    NavMeshBuilder::CollectErrorsOnThisThread(nullptr);
    return result;
}

// A whole mesh comes from the cache when its file holds this very input; otherwise it is
// built and stored for next time. Tiles from a file that do not go into the mesh count as
// damage: the mesh is started again and built.
void NavMeshService::BuildWholeMesh(const BuildJob& job, bool lowPriority, BuildResult& result) {
    // Without a grid the result carries no mesh, and InstallMesh then leaves the service without
    // one.
    if (!NavMeshBuilder::PlanGrid(job.settings, job.geometry, result.grid)) return;
    const std::uint64_t key = NavMeshCache::KeyOf(job.settings, job.geometry);
    result.cacheKey = key;
    std::vector<NavTileData> tiles;
    result.cache = NavMeshCache::Load(key, result.grid, tiles);
    if (result.cache == NavMeshCache::Outcome::Loaded) {
        result.mesh = NavMeshBuilder::CreateMesh(result.grid);
        if (!result.mesh) return;
        if (NavMeshBuilder::ReplaceTiles(*result.mesh, tiles)) return;
        result.cache = NavMeshCache::Outcome::Damaged;
    }
    // Starts from an empty mesh even after a failed load, since some of the file's tiles may
    // already have gone into the other one.
    result.mesh = NavMeshBuilder::CreateMesh(result.grid);
    if (!result.mesh) return;
    std::vector<std::pair<int, int>> all;
    for (int z = 0; z < result.grid.tilesZ; ++z) {
        for (int x = 0; x < result.grid.tilesX; ++x) all.emplace_back(x, z);
    }
    tiles = NavMeshBuilder::BuildTiles(job.settings, job.geometry, result.grid, all, lowPriority);
    // Stored only when the build reported nothing wrong: a failed tile is never kept.
    std::string error;
    if (result.errors.empty() && result.cache != NavMeshCache::Outcome::Off &&
        !NavMeshCache::Store(key, result.grid, tiles, error))
        result.cacheWarning = "NavMesh: " + error;
    NavMeshBuilder::ReplaceTiles(*result.mesh, tiles);
}

namespace {

// Boxes that merely touch overlap: one ending at x = 4 meets one starting at x = 4.
bool Overlaps(const Vec3& aMin, const Vec3& aMax, const Vec3& bMin, const Vec3& bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

}  // namespace

// Appends the active sources, all of them or those whose recorded bounds meet `within`, and
// records their bounds anew from the vertices they added. RemoveSource and later filtered calls
// depend on those records.
void NavMeshService::CollectGeometry(NavMeshGeometry& geometry, const Box* within) {
    for (SourceEntry& entry : sources_) {
        NavMeshSource* source = entry.source.Get();
        if (source == nullptr || !source->IsActiveAndEnabled()) continue;
        if (within != nullptr && !Overlaps(entry.min, entry.max, within->min, within->max)) continue;
        const std::size_t first = geometry.Vertices().size();
        source->AppendTo(geometry);
        const std::vector<float>& vertices = geometry.Vertices();
        // A source that added nothing keeps the bounds it had.
        if (vertices.size() == first) continue;
        // Starts from the source's own first vertex; starting from zero would stretch the box to
        // the world origin.
        entry.min = entry.max = Vec3(vertices[first], vertices[first + 1], vertices[first + 2]);
        for (std::size_t i = first; i + 2 < vertices.size(); i += 3) {
            const Vec3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
            entry.min = Vec3::Min(entry.min, v);
            entry.max = Vec3::Max(entry.max, v);
        }
    }
}

NavMeshService::Box NavMeshService::BoundsOf(const NavMeshSource& source, NavMeshGeometry& scratch) {
    const Transform& transform = source.GetTransform();
    if (source.shape == NavMeshSourceShape::Mesh) {
        // Straight from the points: appending would repeat the source's complaint about a
        // short triangle list each time.
        Box box{transform.Position(), transform.Position()};
        for (std::size_t i = 0; i < source.triangles.size(); ++i) {
            const Vec3 point = transform.TransformPoint(source.triangles[i]);
            // The first point replaces the starting box, so the transform's position counts only
            // for a mesh without triangles.
            box.min = i == 0 ? point : Vec3::Min(box.min, point);
            box.max = i == 0 ? point : Vec3::Max(box.max, point);
        }
        return box;
    }
    scratch.Clear();
    source.AppendTo(scratch);
    // A source without triangles gets a box of no size at its position, so marking it dirty still
    // names a place.
    if (scratch.Empty()) return {transform.Position(), transform.Position()};
    return {scratch.BoundsMin(), scratch.BoundsMax()};
}

// Adds the tiles a change inside `box` can affect, without repeating those already listed. Returns
// false, with the list untouched, when the box leaves the grid.
bool NavMeshService::TilesFor(const Box& box, std::vector<std::pair<int, int>>& tiles) const {
    // Keeps a box lying on the grid's edge from counting as outside through rounding.
    constexpr float kSlack = 1e-3f;
    const NavMeshGrid& g = grid_;
    const float endX = g.origin[0] + static_cast<float>(g.tilesX) * g.tileLength;
    const float endZ = g.origin[2] + static_cast<float>(g.tilesZ) * g.tileLength;
    // Anything beyond the grid, above or below it, needs a grid of its own: a whole rebuild.
    if (box.min.x < g.origin[0] - kSlack || box.min.z < g.origin[2] - kSlack || box.max.x > endX + kSlack ||
        box.max.z > endZ + kSlack || box.min.y < g.origin[1] - kSlack || box.max.y > g.maxY + kSlack) {
        return false;
    }
    auto tileOf = [&](float value, float origin, int count) {
        const int tile = static_cast<int>(std::floor((value - origin) / g.tileLength));
        // Widening by the border can step off the grid. With 5 tiles of length 10 from 0 and a
        // border of 1, a box ending at 50 reaches 51, which is tile 5, and is brought back to 4.
        return std::clamp(tile, 0, count - 1);
    };
    // A tile is built with geometry from a border around it, so neighbours may see the change too.
    // With tiles of 10 and a border of 1, a box from 10.5 to 12 lies in tile 1 but widens to 9.5
    // to 13 and also rebuilds tile 0.
    const int x0 = tileOf(box.min.x - g.border, g.origin[0], g.tilesX);
    const int x1 = tileOf(box.max.x + g.border, g.origin[0], g.tilesX);
    const int z0 = tileOf(box.min.z - g.border, g.origin[2], g.tilesZ);
    const int z1 = tileOf(box.max.z + g.border, g.origin[2], g.tilesZ);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            if (std::find(tiles.begin(), tiles.end(), std::make_pair(x, z)) == tiles.end()) tiles.emplace_back(x, z);
        }
    }
    return true;
}

void NavMeshService::MarkDirty(const Box& box) {
    // With neither a mesh nor a job there is nothing to update, so the next use builds everything.
    // While a job runs the box is kept, because the job's geometry was collected before this
    // change.
    if (!mesh_ && !job_.valid()) {
        syncBuild_ = true;
        return;
    }
    dirtyBoxes_.push_back(box);
}

// Turns the pending changes into a job and clears them, so that changes made from now on go into
// the next one. One box beyond the grid makes the whole job a full rebuild.
void NavMeshService::PrepareUpdate(BuildJob& job) {
    job.settings = settings_;
    job.grid = grid_;
    job.whole = wholeRebuildWanted_;
    for (const Box& box : dirtyBoxes_) {
        if (job.whole) break;
        if (!TilesFor(box, job.tiles)) job.whole = true;
    }
    wholeRebuildWanted_ = false;
    dirtyBoxes_.clear();
    if (job.whole) {
        job.tiles.clear();
        CollectGeometry(job.geometry, nullptr);
        return;
    }
    // The geometry the tiles see: theirs and the border around them.
    int x0 = grid_.tilesX, x1 = -1, z0 = grid_.tilesZ, z1 = -1;
    for (const auto& [x, z] : job.tiles) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        z0 = std::min(z0, z);
        z1 = std::max(z1, z);
    }
    Box region;
    // One rectangle around all the tiles, open in height. Tiles 2 to 3 of length 10 from 0, with a
    // border of 1, give 19 to 41.
    region.min = Vec3(grid_.origin[0] + static_cast<float>(x0) * grid_.tileLength - grid_.border, -MathUtil::kInfinity,
                      grid_.origin[2] + static_cast<float>(z0) * grid_.tileLength - grid_.border);
    region.max =
        Vec3(grid_.origin[0] + static_cast<float>(x1 + 1) * grid_.tileLength + grid_.border, MathUtil::kInfinity,
             grid_.origin[2] + static_cast<float>(z1 + 1) * grid_.tileLength + grid_.border);
    CollectGeometry(job.geometry, &region);
}

void NavMeshService::StartUpdate() {
    BuildJob job;
    PrepareUpdate(job);
    // The geometry was collected on this thread, so the worker does not touch the sources. The
    // async policy makes it start now; a deferred job would not run until its result was asked
    // for.
    job_ = std::async(std::launch::async, &NavMeshService::RunBackgroundJob, std::move(job));
    // Applied at a set frame, not when the worker happens to finish, so the delay does not depend
    // on its speed.
    jobApplyFrame_ = frame_ + kApplyDelayFrames;
}

void NavMeshService::UpdateNow() {
    BuildJob job;
    PrepareUpdate(job);
    // When the last source is gone, having no mesh is the right result and not an error.
    if (job.whole && job.geometry.Empty()) {
        ++version_;
        mesh_.reset();
        return;
    }
    ApplyResult(RunJob(std::move(job)));
}

void NavMeshService::ApplyJob() {
    // Waits if the worker is not done yet, and leaves job_ invalid, which lets EndOfFrame start
    // the next job.
    BuildResult result = job_.get();
    jobApplyFrame_ = -1;
    ApplyResult(std::move(result));
}

void NavMeshService::ApplyResult(BuildResult result) {
    for (const std::string& error : result.errors) Log::Error(error);
    ++version_;
    if (result.whole) {
        lastRebuiltTiles_ = 0;
        lastCacheOutcome_ = result.cache;
        // Kept for BringInFirstSwitches, which derives the key of the switched mesh from it.
        loadKey_ = result.cache == NavMeshCache::Outcome::Off ? 0 : result.cacheKey;
        if (!result.cacheWarning.empty()) Log::Warning(result.cacheWarning);
        InstallMesh(std::move(result.mesh), result.grid);
        return;
    }
    lastRebuiltTiles_ = static_cast<int>(result.tiles.size());
    if (mesh_) NavMeshBuilder::ReplaceTiles(*mesh_, result.tiles);
}

void NavMeshService::DropJob() {
    if (!job_.valid()) return;
    // A running job cannot be stopped, so this waits for it; its result and any errors in it are
    // thrown away.
    job_.wait();
    job_ = {};
    jobApplyFrame_ = -1;
}

void NavMeshService::BeginFrame() {
    ++frame_;
    // A job with jobApplyFrame_ at -1 is a scene's first build and is left for EnsureBuilt to take
    // at first use.
    if (job_.valid() && jobApplyFrame_ >= 0 && frame_ >= jobApplyFrame_) ApplyJob();
}

void NavMeshService::EndOfFrame() {
    // One job at a time: changes made meanwhile stay pending and go together into the job after
    // it.
    if (job_.valid()) return;
    if (!wholeRebuildWanted_ && dirtyBoxes_.empty()) return;
    if (!mesh_) {
        // Nothing to update in place: the next use builds the mesh.
        wholeRebuildWanted_ = false;
        dirtyBoxes_.clear();
        syncBuild_ = true;
        return;
    }
    StartUpdate();
}

// Call it once the scene's sources are added, since the geometry is collected right here.
void NavMeshService::SceneLoaded() {
    DropJob();
    dirtyBoxes_.clear();
    wholeRebuildWanted_ = false;
    // Adding sources while there was no mesh asked for a build at first use; the job started below
    // takes its place.
    syncBuild_ = false;
    ++version_;
    lastRebuiltTiles_ = 0;
    mesh_.reset();
    BuildJob job;
    job.whole = true;
    job.settings = settings_;
    CollectGeometry(job.geometry, nullptr);
    // A scene without sources has no mesh, and that is no error.
    if (job.geometry.Empty()) return;
    job_ = std::async(std::launch::async, &NavMeshService::RunBackgroundJob, std::move(job));
    jobApplyFrame_ = -1;
}

// Sets up the one shared filter, so the result holds its mask only until the next call. Detour's
// flags have 16 bits: a mask of -1 becomes 0xffff and lets through polygons with any flag set,
// while 0 matches none.
const dtQueryFilter* NavMeshService::Filter(int areaMask) {
    filter_->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter_->setExcludeFlags(0);
    return filter_.get();
}

bool NavMeshService::FindNearest(const Vec3& point, const Vec3& halfExtents, int areaMask, std::uint32_t& poly,
                                 Vec3& nearest) {
    poly = 0;
    if (!EnsureBuilt()) return false;
    dtPolyRef ref = 0;
    const dtStatus status = query_->findNearestPoly(Raw(point), Raw(halfExtents), Filter(areaMask), &ref, Raw(nearest));
    // Detour reports success with a reference of 0 when nothing lies within the search box, so
    // both have to be checked.
    if (dtStatusFailed(status) || ref == 0) return false;
    poly = ref;
    return true;
}

bool NavMeshService::SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused as well.
    if (!(maxDistance >= 0.0f)) {
        Log::Error("NavMesh.SamplePosition: maxDistance must be 0 or more, got " + std::to_string(maxDistance));
        return false;
    }
    std::uint32_t poly = 0;
    Vec3 nearest;
    const Vec3 extents(maxDistance, maxDistance, maxDistance);
    if (!FindNearest(point, extents, areaMask, poly, nearest)) return false;
    const float distance = Vec3::Distance(point, nearest);
    // The search box reaches farther at its corners than maxDistance: with 1, a point at 0.9 in
    // both x and z is about 1.27 away and is refused here.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.normal = Vec3::Up();
    hit.distance = distance;
    hit.mask = NavMeshBuilder::kWalkableFlag;
    hit.hit = true;
    return true;
}

// `start` has to lie on startPoly, and `corners` needs room for maxCorners points. Finds the chain
// of polygons first, then pulls a straight line through it. Returns the number of corners; with 0
// the status stays Invalid.
int NavMeshService::FindCorners(std::uint32_t startPoly, const Vec3& start, const Vec3& end, int areaMask,
                                Vec3* corners, int maxCorners, NavMeshPathStatus& status, bool& truncated) {
    status = NavMeshPathStatus::Invalid;
    truncated = false;
    const Vec3 endExtents(kEndSearchHorizontal, settings_.agentHeight * 2.0f, kEndSearchHorizontal);
    std::uint32_t endPoly = 0;
    Vec3 endPoint;
    if (startPoly == 0 || !FindNearest(end, endExtents, areaMask, endPoly, endPoint)) return 0;
    const dtQueryFilter* filter = Filter(areaMask);
    int polyCount = 0;
    const dtStatus found = query_->findPath(startPoly, endPoly, Raw(start), Raw(endPoint), filter, pathPolys_.data(),
                                            &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return 0;
    // Detour ends a path to an unreachable goal at the polygon nearest to it, so a last polygon
    // other than endPoly also means the goal was not reached.
    const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || pathPolys_[polyCount - 1] != endPoly;
    if (partial) {
        Vec3 reachable = endPoint;
        // The walk then ends at the point of that last polygon closest to the destination.
        query_->closestPointOnPoly(pathPolys_[polyCount - 1], Raw(endPoint), Raw(reachable), nullptr);
        endPoint = reachable;
    }

    int cornerCount = 0;
    const int limit = std::min(maxCorners, kMaxCorners);
    query_->findStraightPath(Raw(start), Raw(endPoint), pathPolys_.data(), polyCount, straightPath_.data(),
                             straightFlags_.data(), straightRefs_.data(), &cornerCount, limit);
    for (int i = 0; i < cornerCount; ++i) {
        corners[i] = Vec3(straightPath_[i * 3], straightPath_[i * 3 + 1], straightPath_[i * 3 + 2]);
    }
    if (cornerCount == 0) return 0;
    // Detour flags the last corner of a finished line as its end. Without the flag the corners ran
    // out of room, and the last one is just a stop on the way.
    truncated = (straightFlags_[cornerCount - 1] & DT_STRAIGHTPATH_END) == 0;
    status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return cornerCount;
}

bool NavMeshService::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path, int areaMask) {
    path.Clear();
    const Vec3 startExtents(settings_.agentRadius * 2.0f, settings_.agentHeight, settings_.agentRadius * 2.0f);
    std::uint32_t startPoly = 0;
    Vec3 start;
    if (!FindNearest(from, startExtents, areaMask, startPoly, start)) return false;
    // Sized for the most corners FindCorners can write, then cut down to the number it did.
    path.corners.resize(kMaxCorners);
    bool truncated = false;
    const int count =
        FindCorners(startPoly, start, to, areaMask, path.corners.data(), kMaxCorners, path.status, truncated);
    path.corners.resize(static_cast<std::size_t>(count));
    // A path cut short by the corner limit does not reach the destination, even when the polygons
    // do.
    if (truncated) path.status = NavMeshPathStatus::Partial;
    return count > 0;
}

// Slides from `from` towards `to` without leaving the mesh. `poly` is the polygon under `from` and
// becomes the one under `result`; on failure it stays as it was.
bool NavMeshService::MoveAlongSurface(std::uint32_t& poly, const Vec3& from, const Vec3& to, int areaMask,
                                      Vec3& result) {
    if (!EnsureBuilt() || poly == 0) return false;
    int visitedCount = 0;
    const dtStatus moved = query_->moveAlongSurface(poly, Raw(from), Raw(to), Filter(areaMask), Raw(result),
                                                    visited_.data(), &visitedCount, static_cast<int>(visited_.size()));
    if (dtStatusFailed(moved) || visitedCount == 0) return false;
    poly = visited_[visitedCount - 1];
    // Detour does not put the moved point on the surface, so its height is looked up separately;
    // if that fails, the height from the move stays.
    float height = result.y;
    if (dtStatusSucceed(query_->getPolyHeight(poly, Raw(result), &height))) result.y = height;
    return true;
}

// Returns true when the ray is stopped before `to`, false when the way is free.
bool NavMeshService::Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    const Vec3 startExtents(settings_.agentRadius * 2.0f, settings_.agentHeight, settings_.agentRadius * 2.0f);
    std::uint32_t startPoly = 0;
    Vec3 start;
    if (!FindNearest(from, startExtents, areaMask, startPoly, start)) {
        // Off the mesh the ray is stopped where it starts.
        hit.position = from;
        hit.hit = true;
        return true;
    }
    float t = 0.0f;
    Vec3 normal;
    int visitedCount = 0;
    query_->raycast(startPoly, Raw(start), Raw(to), Filter(areaMask), &t, Raw(normal), pathPolys_.data(), &visitedCount,
                    kMaxPathPolys);
    // Detour gives a huge t when the ray reaches its end. From x = 0 to 10 with an edge at 4, t is
    // 0.4 and the hit lies at 4; with the way clear, `along` is 1 and the hit lies at `to`.
    const bool blocked = t <= 1.0f;
    const float along = blocked ? t : 1.0f;
    hit.position = Vec3::LerpUnclamped(start, to, along);
    // The ray runs straight between its ends, so the height is taken from the last polygon it
    // crossed.
    if (visitedCount > 0) {
        float height = hit.position.y;
        if (dtStatusSucceed(query_->getPolyHeight(pathPolys_[visitedCount - 1], Raw(hit.position), &height))) {
            hit.position.y = height;
        }
    }
    hit.normal = normal;
    // Measured from the point on the mesh where the ray began, not from `from`.
    hit.distance = Vec3::Distance(start, hit.position);
    hit.mask = NavMeshBuilder::kWalkableFlag;
    hit.hit = blocked;
    return blocked;
}

void NavMeshService::AddSource(NavMeshSource& source) {
    // Recorded at once, so that the area can be marked dirty even if the source is removed before
    // a build has read it.
    const Box bounds = BoundsOf(source, scratch_);
    sources_.push_back({Ref<NavMeshSource>(source), bounds.min, bounds.max});
    MarkDirty(bounds);
}

void NavMeshService::RemoveSource(NavMeshSource& source) {
    const auto found = std::find_if(sources_.begin(), sources_.end(),
                                    [&](const SourceEntry& entry) { return entry.source.Get() == &source; });
    if (found == sources_.end()) return;
    // Copied before the erase, which ends the entry's life. These are the recorded bounds, so the
    // source is not asked for its geometry while it is being removed.
    const Box bounds{found->min, found->max};
    sources_.erase(found);
    MarkDirty(bounds);
}

void NavMeshService::AddAgent(NavMeshAgent& agent) {
    // Add an agent once: a second entry would step it twice a frame.
    agents_.push_back(Ref<NavMeshAgent>(agent));
}

void NavMeshService::RemoveAgent(NavMeshAgent& agent) {
    RemoveRef(agents_, agent);
}

void NavMeshService::AfterUpdate(float deltaTime) {
    // Without agents the mesh is not touched, so a scene's first build can go on in the background
    // until something needs it.
    if (agents_.empty()) return;
    EnsureBuilt();
    // Goes by index and reads the size again each time, so an agent added during a step does not
    // upset the loop. Entries whose agent is gone are skipped.
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (NavMeshAgent* agent = agents_[i].Get()) agent->Step(*this, deltaTime);
    }
}

}  // namespace varn
