#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Vec3.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshService.h"

namespace varn {

// Walks its object over the navigation mesh to a destination.
//
// Paths are found at once (pathPending is always false) when a destination is set; the
// agent then moves each frame in the navigation service's AfterUpdate, after every
// Update: it accelerates towards `speed`, brakes before the end when autoBraking is on,
// turns towards where it goes at `angularSpeed` and keeps its object `baseOffset` above
// the mesh. Reaching the end (or stoppingDistance from it) clears hasPath and stops it.
// Moving the object from outside (a teleport, physics) is noticed: the agent carries on
// from where it was put.
class NavMeshAgent : public Component {
    VARN_COMPONENT(NavMeshAgent)

    float speed = 3.5f;
    // Degrees per second.
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    bool updateRotation = true;
    float baseOffset = 0.0f;
    int areaMask = NavMeshService::kAllAreas;
    // Holds the agent where it is without dropping its path; clearing it walks on.
    bool isStopped = false;
    // The point asked for. Writing it directly plans a path at the next step, as
    // SetDestination does at once.
    Vec3 destination{};

    // What the agent reports; it rewrites these every step.
    bool hasPath = false;
    bool pathPending = false;
    float remainingDistance = 0.0f;
    Vec3 velocity{};
    NavMeshPathStatus pathStatus = NavMeshPathStatus::Invalid;

    // Plans a path to the target; false (and no path) when the agent is not on the mesh or
    // no mesh lies near the target. Setting the same destination again keeps the path.
    bool SetDestination(const Vec3& target);
    // Drops the path: the agent stops where it is.
    void ResetPath();
    // Puts the agent on the mesh point nearest `position` and drops its path.
    bool Warp(const Vec3& position);
    bool IsOnNavMesh();
    // The corner the agent is walking towards (its own position without a path).
    Vec3 SteeringTarget() const;

    void OnEnable() override;
    void OnDisable() override;

    // One frame of movement; the navigation service calls it.
    void Step(NavMeshService& nav, float deltaTime);

private:
    NavMeshService& Nav() const;
    bool Place(NavMeshService& nav);
    bool Plan(NavMeshService& nav, const Vec3& target);
    void ClearPath();
    std::string OffMeshMessage(const char* operation, const Vec3& point) const;
    void ReportOffMesh(const char* operation, const Vec3& point);
    float DesiredSpeed() const;
    Vec3 AdvanceAlongCorners(float length);
    void WritePose(float deltaTime);
    void UpdateRemainingDistance();
    void FinishStep(NavMeshService& nav);

    std::array<Vec3, NavMeshService::kMaxCorners> corners_{};
    int cornerCount_ = 0;
    int cornerIndex_ = 0;
    bool truncated_ = false;
    float currentSpeed_ = 0.0f;
    std::uint32_t poly_ = 0;
    Vec3 position_{};
    // Where the object was after the agent last placed or moved it.
    Vec3 observedPosition_{};
    std::uint64_t placedVersion_ = 0;
    bool placed_ = false;
    // The last Place looked the agent up on the mesh again.
    bool relocated_ = false;
    bool offMeshReported_ = false;
    Vec3 plannedDestination_{};
    Vec3 pathTarget_{};
    std::uint64_t pathVersion_ = 0;
};

}  // namespace varn
