#include "platform/nav/NavMeshService.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <type_traits>

#include "platform/engine/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshSource.h"

namespace varn {
namespace {

static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "agents keep polygon references as 32-bit numbers");

constexpr int kQueryNodes = 4096;
// How far from a destination the mesh is searched for the point to walk to.
constexpr float kEndSearchHorizontal = 4.0f;

void FreeQuery(dtNavMeshQuery* query) { dtFreeNavMeshQuery(query); }

const float* Raw(const Vec3& v) { return &v.x; }
float* Raw(Vec3& v) { return &v.x; }

template <class T>
void RemoveRef(std::vector<Ref<T>>& list, const T& item) {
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

NavMeshService::~NavMeshService() = default;

void NavMeshService::SetBuildSettings(const NavMeshBuildSettings& settings) {
    if (std::string problem = NavMeshBuilder::Validate(settings); !problem.empty()) {
        Log::Error("NavMesh settings refused: " + problem);
        return;
    }
    settings_ = settings;
    dirty_ = true;
}

bool NavMeshService::Rebuild() { return BuildFromSources(true); }

bool NavMeshService::HasMesh() { return EnsureBuilt(); }

int NavMeshService::TileCount() {
    if (!EnsureBuilt()) return 0;
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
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

bool NavMeshService::EnsureBuilt() {
    if (dirty_) BuildFromSources(false);
    return mesh_ != nullptr;
}

bool NavMeshService::BuildFromSources(bool reportEmpty) {
    dirty_ = false;
    ++version_;
    mesh_.reset();
    NavMeshGeometry geometry;
    for (const Ref<NavMeshSource>& source : sources_) {
        if (source && source->IsActiveAndEnabled()) source->AppendTo(geometry);
    }
    if (geometry.Empty()) {
        if (reportEmpty) Log::Error("NavMesh: no active NavMeshSource to build the navigation mesh from");
        return false;
    }
    mesh_ = NavMeshBuilder::Build(settings_, geometry);
    if (!mesh_) return false;
    if (dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        Log::Error("NavMesh: could not prepare queries on the new navigation mesh");
        mesh_.reset();
        return false;
    }
    return true;
}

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
    if (dtStatusFailed(status) || ref == 0) return false;
    poly = ref;
    return true;
}

bool NavMeshService::SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    if (!(maxDistance >= 0.0f)) {
        Log::Error("NavMesh.SamplePosition: maxDistance must be 0 or more, got " + std::to_string(maxDistance));
        return false;
    }
    std::uint32_t poly = 0;
    Vec3 nearest;
    const Vec3 extents(maxDistance, maxDistance, maxDistance);
    if (!FindNearest(point, extents, areaMask, poly, nearest)) return false;
    const float distance = Vec3::Distance(point, nearest);
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.normal = Vec3::Up();
    hit.distance = distance;
    hit.mask = NavMeshBuilder::kWalkableFlag;
    hit.hit = true;
    return true;
}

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
    const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || pathPolys_[polyCount - 1] != endPoly;
    if (partial) {
        Vec3 reachable = endPoint;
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
    path.corners.resize(kMaxCorners);
    bool truncated = false;
    const int count = FindCorners(startPoly, start, to, areaMask, path.corners.data(), kMaxCorners, path.status,
                                  truncated);
    path.corners.resize(static_cast<std::size_t>(count));
    if (truncated) path.status = NavMeshPathStatus::Partial;
    return count > 0;
}

bool NavMeshService::MoveAlongSurface(std::uint32_t& poly, const Vec3& from, const Vec3& to, int areaMask,
                                      Vec3& result) {
    if (!EnsureBuilt() || poly == 0) return false;
    int visitedCount = 0;
    const dtStatus moved = query_->moveAlongSurface(poly, Raw(from), Raw(to), Filter(areaMask), Raw(result),
                                                    visited_.data(), &visitedCount,
                                                    static_cast<int>(visited_.size()));
    if (dtStatusFailed(moved) || visitedCount == 0) return false;
    poly = visited_[visitedCount - 1];
    float height = result.y;
    if (dtStatusSucceed(query_->getPolyHeight(poly, Raw(result), &height))) result.y = height;
    return true;
}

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
    query_->raycast(startPoly, Raw(start), Raw(to), Filter(areaMask), &t, Raw(normal), pathPolys_.data(),
                    &visitedCount, kMaxPathPolys);
    const bool blocked = t <= 1.0f;
    const float along = blocked ? t : 1.0f;
    hit.position = Vec3::LerpUnclamped(start, to, along);
    if (visitedCount > 0) {
        float height = hit.position.y;
        if (dtStatusSucceed(query_->getPolyHeight(pathPolys_[visitedCount - 1], Raw(hit.position), &height))) {
            hit.position.y = height;
        }
    }
    hit.normal = normal;
    hit.distance = Vec3::Distance(start, hit.position);
    hit.mask = NavMeshBuilder::kWalkableFlag;
    hit.hit = blocked;
    return blocked;
}

void NavMeshService::AddSource(NavMeshSource& source) {
    sources_.push_back(Ref<NavMeshSource>(source));
    dirty_ = true;
}

void NavMeshService::RemoveSource(NavMeshSource& source) {
    RemoveRef(sources_, source);
    dirty_ = true;
}

void NavMeshService::AddAgent(NavMeshAgent& agent) { agents_.push_back(Ref<NavMeshAgent>(agent)); }

void NavMeshService::RemoveAgent(NavMeshAgent& agent) { RemoveRef(agents_, agent); }

void NavMeshService::AfterUpdate(float deltaTime) {
    if (agents_.empty()) return;
    EnsureBuilt();
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (NavMeshAgent* agent = agents_[i].Get()) agent->Step(*this, deltaTime);
    }
}

}  // namespace varn
