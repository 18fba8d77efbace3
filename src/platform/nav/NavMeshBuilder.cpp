/*
 * Turns scene geometry into a Detour navigation mesh made of square tiles. PlanGrid checks the
 * settings and lays out the tiles, CreateMesh makes an empty mesh for that grid, BuildTiles runs
 * tiles through Recast on a few threads, and ReplaceTiles puts the results into the mesh; Build
 * does all of this in that order. The later steps can also renew a few tiles of an existing mesh,
 * provided grid and settings are those it was made with. Errors go through ReportError, to the log
 * or to a list set for the thread.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/engine/Log.h"

namespace varn {
namespace {

// Polygon references are 32 bits here: 10 for the salt, the rest shared between the tile
// index and the polygon index within a tile.
constexpr int kRefIndexBits = 22;
// At the full 14 bits a mesh has 16384 tiles, and the 8 bits left over allow 256 polygons in each.
constexpr int kMaxTileBits = 14;
// Detour's tile format takes no more than 6 vertices per polygon.
constexpr int kMaxVertsPerPoly = 6;
// In world units; TileBuilder turns it into cells, 60 of them at a cell size of 0.2.
constexpr float kMaxEdgeLength = 12.0f;
// In cells: how far a simplified outline may stray from the voxel border.
constexpr float kMaxSimplificationError = 1.3f;
// Regions below this many cells are merged into a neighbour where possible.
constexpr int kMergeRegionCells = 20 * 20;
// Counts the calling thread, which builds tiles too.
constexpr std::size_t kMaxBuildThreads = 4;
// Room above the highest geometry of a whole build, so that taller sources switched on later
// still fit the grid and rebuild only their tiles.
constexpr float kHeadroom = 64.0f;

// Null sends this thread's errors straight to the log. The list is not owned and must outlive its
// use here.
thread_local std::vector<std::string>* t_errors = nullptr;

void ReportError(const std::string& message) {
    if (t_errors != nullptr) {
        t_errors->push_back(message);
    } else {
        Log::Error(message);
    }
}

// Recast reports problems through its context; ours passes errors on to the engine log.
class LoggingContext : public rcContext {
public:
    LoggingContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Warnings and progress messages are dropped.
        if (category == RC_LOG_ERROR)
            ReportError("navigation mesh build: " + std::string(msg, static_cast<std::size_t>(len)));
    }
};

// Recast objects come from Recast's own allocators, so each type is paired with its matching free
// function.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

std::string Positive(const char* name, float value) {
    // The finite check also turns away NaN and infinity. An empty string means the value is fine.
    if (std::isfinite(value) && value > 0.0f) return {};
    return std::string(name) + " must be greater than 0, got " + std::to_string(value);
}

std::string NonNegative(const char* name, float value) {
    if (std::isfinite(value) && value >= 0.0f) return {};
    return std::string(name) + " must be 0 or more, got " + std::to_string(value);
}

// The smallest number of bits that can number count items: 5 needs 3, and 1 needs 0.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// One tile's build, from the voxel grid to the Detour tile data.
class TileBuilder {
public:
    // Converts world units to whole cells. Height and radius round up and climb rounds down, so
    // rounding never lets the agent through where the settings would not: a radius of 0.5 on cells
    // of 0.2 is 2.5 and becomes 3.
    TileBuilder(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry, rcContext& context)
        : settings_(settings), geometry_(geometry), context_(context) {
        config_.cs = settings.cellSize;
        config_.ch = settings.cellHeight;
        config_.walkableSlopeAngle = settings.agentMaxSlope;
        config_.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
        config_.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / settings.cellHeight));
        config_.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
        config_.maxEdgeLen = static_cast<int>(kMaxEdgeLength / settings.cellSize);
        config_.maxSimplificationError = kMaxSimplificationError;
        // An area, so it is divided by the area of a cell, not by its side.
        config_.minRegionArea = static_cast<int>(settings.minRegionArea / (settings.cellSize * settings.cellSize));
        config_.mergeRegionArea = kMergeRegionCells;
        config_.maxVertsPerPoly = kMaxVertsPerPoly;
        config_.tileSize = settings.tileSize;
        // The margin holds the erosion by the agent's radius plus a few spare cells, so that
        // effects of the grid's edge stay outside the tile. A radius of 3 cells gives 6, and a
        // tile of 128 becomes a grid 140 wide.
        config_.borderSize = config_.walkableRadius + 3;
        config_.width = config_.tileSize + config_.borderSize * 2;
        config_.height = config_.width;
        // Sampling distances under 0.9 become 0, which turns interior height sampling off: cells
        // of 0.2 give 1.2 and keep it, cells of 0.1 give 0.6 and lose it.
        config_.detailSampleDist = settings.cellSize * 6.0f < 0.9f ? 0.0f : settings.cellSize * 6.0f;
        config_.detailSampleMaxError = settings.cellHeight;
        walkableCos_ = std::cos(settings.agentMaxSlope * MathUtil::kDeg2Rad);
    }

    // The tile's Detour data (owned by the caller, freed with dtFree), or null when the
    // tile holds no walkable floor or its build failed.
    unsigned char* Build(int tileX, int tileZ, const float* tileMin, const float* tileMax, int& dataSize) {
        dataSize = 0;
        SetBounds(tileMin, tileMax);
        // Each stage reads what the one before left in the members and allocates its own output
        // anew, so one builder can do many tiles in turn.
        if (!Rasterize()) return nullptr;
        if (!BuildCompact()) return nullptr;
        if (!BuildPolygons()) return nullptr;
        return CreateTileData(tileX, tileZ, dataSize);
    }

private:
    void SetBounds(const float* tileMin, const float* tileMax) {
        rcVcopy(config_.bmin, tileMin);
        rcVcopy(config_.bmax, tileMax);
        // Widening the box lets walls just across the tile's edge erode its floor as they do the
        // neighbour's, so the two meet at the seam. Height needs no margin.
        const float border = static_cast<float>(config_.borderSize) * config_.cs;
        config_.bmin[0] -= border;
        config_.bmin[2] -= border;
        config_.bmax[0] += border;
        config_.bmax[2] += border;
    }

    // Compares bounding boxes in x and z, so a slanted triangle that misses the tile may still
    // pass; that costs a little time, as rasterizing clips it.
    bool Overlaps(const float* a, const float* b, const float* c) const {
        for (int axis : {0, 2}) {
            const float lo = std::min({a[axis], b[axis], c[axis]});
            const float hi = std::max({a[axis], b[axis], c[axis]});
            if (hi < config_.bmin[axis] || lo > config_.bmax[axis]) return false;
        }
        return true;
    }

    unsigned char AreaOf(const float* a, const float* b, const float* c, bool walkable) const {
        if (!walkable) return RC_NULL_AREA;
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        const float length = std::sqrt(rcVdot(n, n));
        // A triangle without area has no normal, and dividing by its length would give NaN.
        if (length <= 0.0f) return RC_NULL_AREA;
        // The height part of the unit normal is the cosine of the slope, 0.707 at 45 degrees.
        // Triangles wound to face down have a negative value and never count as floor.
        return n[1] / length >= walkableCos_ ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }

    void CollectTriangles() {
        tileTriangles_.clear();
        tileAreas_.clear();
        const float* verts = geometry_.Vertices().data();
        const std::vector<int>& tris = geometry_.Triangles();
        const std::vector<unsigned char>& walkable = geometry_.WalkableFlags();
        // There is one flag per triangle, so the flags give the triangle count. Three indices make
        // a triangle and three floats a vertex.
        for (std::size_t t = 0; t < walkable.size(); ++t) {
            const float* a = &verts[tris[t * 3] * 3];
            const float* b = &verts[tris[t * 3 + 1] * 3];
            const float* c = &verts[tris[t * 3 + 2] * 3];
            if (!Overlaps(a, b, c)) continue;
            tileTriangles_.insert(tileTriangles_.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
            // Triangles that cannot be walked on are kept with a null area, because they still
            // block the space they fill.
            tileAreas_.push_back(AreaOf(a, b, c, walkable[t] != 0));
        }
    }

    bool Rasterize() {
        CollectTriangles();
        // No geometry touches the tile, which is normal and not reported.
        if (tileAreas_.empty()) return false;
        solid_.reset(rcAllocHeightfield());
        if (!solid_ || !rcCreateHeightfield(&context_, *solid_, config_.width, config_.height, config_.bmin,
                                            config_.bmax, config_.cs, config_.ch)) {
            return false;
        }
        // tileTriangles_ still indexes the vertices of the whole geometry, so the full array is
        // passed with its full count.
        const int vertexCount = static_cast<int>(geometry_.Vertices().size() / 3);
        if (!rcRasterizeTriangles(&context_, geometry_.Vertices().data(), vertexCount, tileTriangles_.data(),
                                  tileAreas_.data(), static_cast<int>(tileAreas_.size()), *solid_,
                                  config_.walkableClimb)) {
            return false;
        }
        // Order matters: the first filter makes low steps walkable again, and the next two then
        // take away ledges and spots without headroom, including any the first brought back.
        rcFilterLowHangingWalkableObstacles(&context_, config_.walkableClimb, *solid_);
        rcFilterLedgeSpans(&context_, config_.walkableHeight, config_.walkableClimb, *solid_);
        rcFilterWalkableLowHeightSpans(&context_, config_.walkableHeight, *solid_);
        return true;
    }

    bool BuildCompact() {
        compact_.reset(rcAllocCompactHeightfield());
        if (!compact_ ||
            !rcBuildCompactHeightfield(&context_, config_.walkableHeight, config_.walkableClimb, *solid_, *compact_)) {
            return false;
        }
        // The compact copy replaces the voxel grid, so its memory is given back before the next
        // stages.
        solid_.reset();
        // Has to come before the erosion, so that the agent's radius is kept from these volumes as
        // well.
        ClearSolids();
        // Regions grow from the distance field, and that is measured on the eroded area, so the
        // three calls cannot change places.
        return rcErodeWalkableArea(&context_, config_.walkableRadius, *compact_) &&
               rcBuildDistanceField(&context_, *compact_) &&
               rcBuildRegions(&context_, *compact_, config_.borderSize, config_.minRegionArea, config_.mergeRegionArea);
    }

    // Floors inside solid volumes are unreachable, however much room the voxels show there.
    void ClearSolids() {
        for (const NavMeshGeometry::SolidVolume& solid : geometry_.Solids()) {
            footprint_.clear();
            // Marking goes by the x and z of the outline, which must be convex; the height range
            // is passed separately.
            for (const Vec3& p : solid.footprint) footprint_.insert(footprint_.end(), {p.x, solid.minY, p.z});
            // Lowering the range by a cell leaves a floor on top of the volume, at maxY, outside
            // it and walkable.
            rcMarkConvexPolyArea(&context_, footprint_.data(), static_cast<int>(solid.footprint.size()),
                                 solid.minY - config_.ch, solid.maxY - config_.ch, RC_NULL_AREA, *compact_);
        }
    }

    bool BuildPolygons() {
        contours_.reset(rcAllocContourSet());
        if (!contours_ ||
            !rcBuildContours(&context_, *compact_, config_.maxSimplificationError, config_.maxEdgeLen, *contours_)) {
            return false;
        }
        // Filters and erosion can leave a tile without floor; that ends the build quietly.
        if (contours_->nconts == 0) return false;
        polys_.reset(rcAllocPolyMesh());
        if (!polys_ || !rcBuildPolyMesh(&context_, *contours_, config_.maxVertsPerPoly, *polys_)) return false;
        // The detail mesh takes its heights from compact_, which therefore has to live until here.
        detail_.reset(rcAllocPolyMeshDetail());
        if (!detail_ || !rcBuildPolyMeshDetail(&context_, *polys_, *compact_, config_.detailSampleDist,
                                               config_.detailSampleMaxError, *detail_)) {
            return false;
        }
        return polys_->npolys > 0;
    }

    // Voxel floors sit on top of their cell, one cell height above the surface they
    // sample; lowering the tile by that much puts flat floors back where they are.
    void SinkToSurface(float* tileMin, float* tileMax) {
        tileMin[1] -= config_.ch;
        tileMax[1] -= config_.ch;
        // Polygon vertices are stored as grid steps from the tile's lower corner and move with it;
        // detail vertices are in world units and need their own shift. It changes them in place,
        // so it may run once per tile.
        for (int i = 0; i < detail_->nverts; ++i) detail_->verts[i * 3 + 1] -= config_.ch;
    }

    unsigned char* CreateTileData(int tileX, int tileZ, int& dataSize) {
        // Detour's queries select polygons by flags, so Recast's walkable area becomes
        // kWalkableFlag and each polygon gets area 0.
        for (int i = 0; i < polys_->npolys; ++i) {
            const bool walkable = polys_->areas[i] == RC_WALKABLE_AREA;
            polys_->areas[i] = 0;
            polys_->flags[i] = walkable ? NavMeshBuilder::kWalkableFlag : 0;
        }
        dtNavMeshCreateParams params{};
        params.verts = polys_->verts;
        params.vertCount = polys_->nverts;
        params.polys = polys_->polys;
        params.polyAreas = polys_->areas;
        params.polyFlags = polys_->flags;
        params.polyCount = polys_->npolys;
        params.nvp = polys_->nvp;
        params.detailMeshes = detail_->meshes;
        params.detailVerts = detail_->verts;
        params.detailVertsCount = detail_->nverts;
        params.detailTris = detail_->tris;
        params.detailTriCount = detail_->ntris;
        // These three are in world units, unlike the cell counts in config_.
        params.walkableHeight = settings_.agentHeight;
        params.walkableRadius = settings_.agentRadius;
        params.walkableClimb = settings_.agentClimb;
        params.tileX = tileX;
        // Detour calls the second tile axis y; here it is the world's z.
        params.tileY = tileZ;
        params.tileLayer = 0;
        // Recast has already taken the border off these bounds, so they cover the tile itself.
        rcVcopy(params.bmin, polys_->bmin);
        rcVcopy(params.bmax, polys_->bmax);
        SinkToSurface(params.bmin, params.bmax);
        params.cs = config_.cs;
        params.ch = config_.ch;
        // The tree lets queries find polygons in the tile without testing them all.
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        // On success the data comes from Detour's allocator, which is why it must go back through
        // dtFree.
        if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
            ReportError("navigation mesh build: tile (" + std::to_string(tileX) + ", " + std::to_string(tileZ) +
                        ") has too many vertices; lower tileSize or raise cellSize");
            return nullptr;
        }
        return data;
    }

    // Settings, geometry and context are held by reference and must outlive the builder.
    const NavMeshBuildSettings& settings_;
    const NavMeshGeometry& geometry_;
    rcContext& context_;
    rcConfig config_{};
    float walkableCos_ = 0.0f;
    std::vector<int> tileTriangles_;
    std::vector<unsigned char> tileAreas_;
    std::vector<float> footprint_;
    HeightfieldPtr solid_;
    CompactPtr compact_;
    ContoursPtr contours_;
    PolyMeshPtr polys_;
    DetailPtr detail_;
};

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

std::string NavMeshBuilder::Validate(const NavMeshBuildSettings& s) {
    // The first problem found is the one returned, in the order listed.
    for (std::string problem : {Positive("agentRadius", s.agentRadius), Positive("agentHeight", s.agentHeight),
                                NonNegative("agentClimb", s.agentClimb), Positive("cellSize", s.cellSize),
                                Positive("cellHeight", s.cellHeight), NonNegative("minRegionArea", s.minRegionArea)}) {
        if (!problem.empty()) return problem;
    }
    // Written as a negated range so that NaN fails too. At 90 degrees the cosine would reach 0 and
    // vertical walls would pass as floor.
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) {
        return "agentMaxSlope must be from 0 to less than 90 degrees, got " + std::to_string(s.agentMaxSlope);
    }
    if (s.tileSize < 16 || s.tileSize > 1024) {
        return "tileSize must be from 16 to 1024 cells, got " + std::to_string(s.tileSize);
    }
    return {};
}

// Covers data that no mesh has taken over.
void NavTileDataDeleter::operator()(unsigned char* data) const {
    dtFree(data);
}

void NavMeshBuilder::CollectErrorsOnThisThread(std::vector<std::string>* messages) {
    // Passing null returns this thread to the log. Helper threads do not inherit the list;
    // BuildTiles brings their messages back to the calling thread.
    t_errors = messages;
}

// An ordinary process usually cannot lower a nice value again, so this suits threads that stay in
// the background until they end.
void NavMeshBuilder::LowerThisThreadsPriority() {
    // Builds behind the game's back must never take the processor from the frame; Linux keeps
    // a nice value per thread.
    constexpr int kBackgroundNice = 10;
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kBackgroundNice);
}

// The grid is filled in after all checks have passed, so a failed call leaves it untouched.
bool NavMeshBuilder::PlanGrid(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry,
                              NavMeshGrid& grid) {
    if (std::string problem = Validate(settings); !problem.empty()) {
        ReportError("navigation mesh build: " + problem);
        return false;
    }
    if (geometry.Empty()) {
        ReportError("navigation mesh build: no geometry to build from");
        return false;
    }
    const Vec3 low = geometry.BoundsMin();
    const Vec3 high = geometry.BoundsMax();
    const float boundsMin[3] = {low.x, low.y, low.z};
    const float boundsMax[3] = {high.x, high.y, high.z};
    int gridWidth = 0, gridDepth = 0;
    rcCalcGridSize(boundsMin, boundsMax, settings.cellSize, &gridWidth, &gridDepth);
    // Divides rounding up: 300 cells in tiles of 128 give (300 + 127) / 128 = 3. Geometry without
    // width still gets one tile.
    const int tilesX = std::max(1, (gridWidth + settings.tileSize - 1) / settings.tileSize);
    const int tilesZ = std::max(1, (gridDepth + settings.tileSize - 1) / settings.tileSize);
    // 100 by 100 tiles need 14 bits and pass; 130 by 130 are 16900 and need 15.
    if (BitsFor(tilesX * tilesZ) > kMaxTileBits) {
        ReportError("navigation mesh build: the world needs " + std::to_string(tilesX * tilesZ) + " tiles, at most " +
                    std::to_string(1 << kMaxTileBits) + " fit in one mesh; raise cellSize or tileSize");
        return false;
    }
    rcVcopy(grid.origin, boundsMin);
    grid.maxY = boundsMax[1] + kHeadroom;
    grid.tilesX = tilesX;
    grid.tilesZ = tilesZ;
    // 128 cells of 0.2 make a tile 25.6 units long.
    grid.tileLength = static_cast<float>(settings.tileSize) * settings.cellSize;
    // Must stay the same sum as borderSize in TileBuilder, as it says how far outside a tile
    // geometry still shapes it.
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
    grid.border = static_cast<float>(walkableRadius + 3) * settings.cellSize;
    return true;
}

NavMeshPtr NavMeshBuilder::CreateMesh(const NavMeshGrid& grid) {
    const int tileBits = BitsFor(grid.tilesX * grid.tilesZ);
    NavMeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    rcVcopy(params.orig, grid.origin);
    params.tileWidth = grid.tileLength;
    params.tileHeight = grid.tileLength;
    // Six tiles take 3 bits, so there is room for 8, and the other 19 bits allow 524288 polygons
    // in each.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kRefIndexBits - tileBits);
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        ReportError("navigation mesh build: could not set up the tile grid");
        return nullptr;
    }
    return mesh;
}

std::vector<NavTileData> NavMeshBuilder::BuildTiles(const NavMeshBuildSettings& settings,
                                                    const NavMeshGeometry& geometry, const NavMeshGrid& grid,
                                                    const std::vector<std::pair<int, int>>& tiles, bool lowPriority) {
    // Results keep the order of the tiles asked for. An entry without data means no floor or a
    // failed build.
    std::vector<NavTileData> built(tiles.size());
    // Each tile's errors apart, reported in tile order afterwards: the same messages in the
    // same order however the threads ran.
    std::vector<std::vector<std::string>> errors(tiles.size());
    // Each increment hands one index to one thread, so no tile is built twice and a slow tile does
    // not hold up the rest.
    std::atomic<std::size_t> next{0};
    const std::thread::id caller = std::this_thread::get_id();
    auto work = [&] {
        // The calling thread keeps its own priority even though it builds tiles as well.
        if (lowPriority && std::this_thread::get_id() != caller) NavMeshBuilder::LowerThisThreadsPriority();
        // A context and a builder for each thread, since the builder keeps its working state in
        // members; settings, geometry and grid are shared and just read.
        LoggingContext context;
        TileBuilder builder(settings, geometry, context);
        for (std::size_t i = next++; i < tiles.size(); i = next++) {
            const auto [x, z] = tiles[i];
            // The box spans the full height of the grid, so tiles divide the world in x and z
            // alone.
            const float tileMin[3] = {grid.origin[0] + x * grid.tileLength, grid.origin[1],
                                      grid.origin[2] + z * grid.tileLength};
            const float tileMax[3] = {grid.origin[0] + (x + 1) * grid.tileLength, grid.maxY,
                                      grid.origin[2] + (z + 1) * grid.tileLength};
            NavTileData& tile = built[i];
            tile.x = x;
            tile.z = z;
            // The calling thread may already be collecting into a list of its own; putting it back
            // sends the messages repeated at the end there.
            std::vector<std::string>* const outer = t_errors;
            t_errors = &errors[i];
            // With no geometry left the tiles come back without data, which makes ReplaceTiles
            // clear them.
            if (!geometry.Empty()) tile.data.reset(builder.Build(x, z, tileMin, tileMax, tile.size));
            t_errors = outer;
        }
    };
    // Tiles are independent: a few threads build them side by side.
    const std::size_t threads =
        std::min<std::size_t>({tiles.size(), kMaxBuildThreads, std::max(1u, std::thread::hardware_concurrency() / 2)});
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread takes a share itself.
    for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    // The helpers write to built and errors by reference, so both may be read or returned after
    // the joins, not before.
    for (std::thread& helper : helpers) helper.join();
    for (const std::vector<std::string>& messages : errors) {
        for (const std::string& message : messages) ReportError(message);
    }
    return built;
}

bool NavMeshBuilder::ReplaceTiles(dtNavMesh& mesh, std::vector<NavTileData>& tiles) {
    bool allFit = true;
    for (NavTileData& tile : tiles) {
        // Detour refuses a tile where one already stands, so the old one goes first.
        if (const dtTileRef old = mesh.getTileRefAt(tile.x, tile.z, 0); old != 0)
            mesh.removeTile(old, nullptr, nullptr);
        // Without new data the place stays empty, which is how floor that is gone leaves the mesh.
        if (!tile.data) continue;
        // The mesh takes over the data when this succeeds; on failure tile.data still owns it and
        // frees it.
        if (dtStatusFailed(mesh.addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            allFit = false;
            continue;
        }
        tile.data.release();  // the mesh frees it with the tile
    }
    return allFit;
}

NavMeshPtr NavMeshBuilder::Build(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry) {
    NavMeshGrid grid;
    if (!PlanGrid(settings, geometry, grid)) return nullptr;
    NavMeshPtr mesh = CreateMesh(grid);
    if (!mesh) return nullptr;
    std::vector<std::pair<int, int>> all;
    all.reserve(static_cast<std::size_t>(grid.tilesX * grid.tilesZ));
    // Row by row, x fastest: (0, 0), (1, 0) and so on. BuildTiles reports errors in this same
    // order.
    for (int z = 0; z < grid.tilesZ; ++z) {
        for (int x = 0; x < grid.tilesX; ++x) all.emplace_back(x, z);
    }
    std::vector<NavTileData> tiles = BuildTiles(settings, geometry, grid, all);
    ReplaceTiles(*mesh, tiles);
    return mesh;
}

}  // namespace varn
