/*
 * Moves an object along a path of corners over the navigation mesh, a little on each Step(). A
 * step confirms the agent's polygon through Place(), plans again if the mesh, the object or the
 * destination changed, picks a speed, advances along the corners, lets the service hold the move
 * to the surface and writes the pose. poly_ and position_ describe the agent on the mesh and
 * change together; the object's transform follows them, raised by baseOffset. observedPosition_
 * lets Place() tell the agent's own writes from those of others.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quat.h"

namespace varn {
namespace {

// An object moved by more than this since the agent last put it there was moved by
// someone else, and the agent finds its place on the mesh again.
constexpr float kExternalMoveTolerance = 1e-3f;
// Keeps a braking agent from creeping ever slower towards the end.
constexpr float kArrivalTolerance = 1e-3f;

std::string Describe(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

NavMeshService& NavMeshAgent::Nav() const {
    return Object().OwnerEngine().Service<NavMeshService>();
}

void NavMeshAgent::OnEnable() {
    Nav().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    Nav().RemoveAgent(*this);
    // The path and its corners stay, so an agent enabled again can set off along them from rest.
    velocity = Vec3{};
    currentSpeed_ = 0.0f;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    destination = target;
    // Recorded before anything can fail, so Step() does not ask again every frame for a
    // destination that could not be reached.
    plannedDestination_ = target;
    NavMeshService& nav = Nav();
    if (!Place(nav)) {
        ClearPath();
        pathStatus = NavMeshPathStatus::Invalid;
        ReportOffMesh("SetDestination", GetTransform().Position());
        return false;
    }
    if (hasPath && pathVersion_ == nav.Version() && target == pathTarget_) return true;
    return Plan(nav, target);
}

bool NavMeshAgent::Plan(NavMeshService& nav, const Vec3& target) {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    bool truncated = false;
    const int count = nav.FindCorners(poly_, position_, target, areaMask, corners_.data(),
                                      static_cast<int>(corners_.size()), status, truncated);
    // Kept apart from destination because Step() and FinishStep() plan to this same point again
    // after a relocation or a truncated path.
    pathTarget_ = target;
    pathVersion_ = nav.Version();
    if (count == 0) {
        ClearPath();
        pathStatus = NavMeshPathStatus::Invalid;
        return false;
    }
    cornerCount_ = count;
    // Corner 0 is taken as the start, so walking begins towards corner 1; a path of one corner has
    // just that one to walk to.
    cornerIndex_ = count > 1 ? 1 : 0;
    truncated_ = truncated;
    hasPath = true;
    pathStatus = status;
    UpdateRemainingDistance();
    return true;
}

void NavMeshAgent::ResetPath() {
    ClearPath();
    // Marks the present destination as dealt with; otherwise a value written directly but not yet
    // planned would start a new path at the next step.
    plannedDestination_ = destination;
    velocity = Vec3{};
    currentSpeed_ = 0.0f;
}

void NavMeshAgent::ClearPath() {
    hasPath = false;
    cornerCount_ = 0;
    cornerIndex_ = 0;
    truncated_ = false;
    remainingDistance = 0.0f;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavMeshService& nav = Nav();
    const NavMeshBuildSettings& settings = nav.BuildSettings();
    // With a radius of 0.5 and a height of 2 the search extents are (1, 2, 1).
    const Vec3 extents(settings.agentRadius * 2.0f, settings.agentHeight, settings.agentRadius * 2.0f);
    std::uint32_t poly = 0;
    Vec3 nearest;
    if (!nav.FindNearest(position, extents, areaMask, poly, nearest)) {
        Log::Error(OffMeshMessage("Warp", position));
        // Nothing has been changed yet, so a failed warp leaves the agent's place and path as they
        // were.
        return false;
    }
    poly_ = poly;
    position_ = nearest;
    placedVersion_ = nav.Version();
    placed_ = true;
    offMeshReported_ = false;
    ResetPath();
    // A time of 0 moves the object without turning it, and the write refreshes observedPosition_
    // so that the next Place() does not take the warp for an outside move.
    WritePose(0.0f);
    return true;
}

bool NavMeshAgent::IsOnNavMesh() {
    return Place(Nav());
}

Vec3 NavMeshAgent::SteeringTarget() const {
    return hasPath && cornerIndex_ < cornerCount_ ? corners_[cornerIndex_] : position_;
}

bool NavMeshAgent::Place(NavMeshService& nav) {
    const Vec3 objectPosition = GetTransform().Position();
    const bool movedByOthers = Vec3::Distance(objectPosition, observedPosition_) > kExternalMoveTolerance;
    relocated_ = false;
    // The cached place holds while the mesh version is the same and the object is within 0.001
    // units of where it was last seen. An agent that is off the mesh searches again on each call.
    if (placed_ && placedVersion_ == nav.Version() && !movedByOthers) return true;
    const NavMeshBuildSettings& settings = nav.BuildSettings();
    const Vec3 extents(settings.agentRadius * 2.0f, settings.agentHeight, settings.agentRadius * 2.0f);
    const Vec3 feet = objectPosition - Vec3(0.0f, baseOffset, 0.0f);
    std::uint32_t poly = 0;
    Vec3 nearest;
    placed_ = nav.FindNearest(feet, extents, areaMask, poly, nearest);
    relocated_ = true;
    placedVersion_ = nav.Version();
    // This is the object's own position, not the mesh point found, since the object is not moved
    // here; a second call would otherwise see the gap between them as another outside move.
    observedPosition_ = objectPosition;
    if (!placed_) {
        poly_ = 0;
        return false;
    }
    poly_ = poly;
    position_ = nearest;
    offMeshReported_ = false;
    return true;
}

std::string NavMeshAgent::OffMeshMessage(const char* operation, const Vec3& point) const {
    return "NavMeshAgent." + std::string(operation) + " on '" + Object().Name() + "': no navigation mesh near " +
           Describe(point);
}

void NavMeshAgent::ReportOffMesh(const char* operation, const Vec3& point) {
    // Callers often ask every frame; one line per stay off the mesh is enough.
    if (offMeshReported_) return;
    // Place() and Warp() clear this once they find the mesh, so the next stay off it is reported
    // again.
    offMeshReported_ = true;
    Log::Error(OffMeshMessage(operation, point));
}

void NavMeshAgent::Step(NavMeshService& nav, float deltaTime) {
    if (!Place(nav)) {
        velocity = Vec3{};
        return;
    }
    // A rebuilt mesh invalidates the polygons of the old path, and an object put
    // somewhere else needs a path from there.
    if (hasPath && relocated_) Plan(nav, pathTarget_);
    // Picks up direct writes to destination. SetDestination() records the value first, so each
    // change is planned once.
    if (destination != plannedDestination_) SetDestination(destination);
    if (!hasPath || isStopped || deltaTime <= 0.0f) {
        velocity = Vec3{};
        // A step without time keeps the speed, so the agent goes on at its old pace afterwards;
        // the return also keeps the division by deltaTime below from meeting zero.
        if (!hasPath || isStopped) currentSpeed_ = 0.0f;
        return;
    }
    // From rest, an acceleration of 8 and a step of 0.02 s give a speed of 0.16.
    currentSpeed_ = MathUtil::MoveTowards(currentSpeed_, DesiredSpeed(), MathUtil::Max(acceleration, 0.0f) * deltaTime);
    const Vec3 from = position_;
    const Vec3 target = AdvanceAlongCorners(currentSpeed_ * deltaTime);
    // Works on a copy, so a failed move leaves poly_ and position_ still matching each other.
    std::uint32_t poly = poly_;
    Vec3 moved;
    if (nav.MoveAlongSurface(poly, from, target, areaMask, moved)) {
        poly_ = poly;
        position_ = moved;
    }
    // Taken from the distance really covered, so it drops when the surface holds the agent back.
    // WritePose() reads it for the heading and must come after it.
    velocity = (position_ - from) / deltaTime;
    WritePose(deltaTime);
    UpdateRemainingDistance();
    FinishStep(nav);
}

float NavMeshAgent::DesiredSpeed() const {
    // A negative speed would walk the path backwards.
    const float cruise = MathUtil::Max(speed, 0.0f);
    // A truncated path ends at the last corner kept, not at the goal, so braking for it would slow
    // the agent midway.
    if (!autoBraking || truncated_) return cruise;
    // The speed from which the agent can still stop at stoppingDistance from the end.
    const float toStop = MathUtil::Max(0.0f, remainingDistance - stoppingDistance);
    // Speed is the root of 2 * acceleration * distance. With acceleration 8 and 0.25 units left it
    // is 2, plus the tolerance; with 1 unit left it is 4, and a cruise speed of 3.5 wins.
    return MathUtil::Min(cruise, std::sqrt(2.0f * MathUtil::Max(acceleration, 0.0f) * toStop) + kArrivalTolerance);
}

Vec3 NavMeshAgent::AdvanceAlongCorners(float length) {
    Vec3 at = position_;
    while (cornerIndex_ < cornerCount_) {
        const Vec3 corner = corners_[cornerIndex_];
        const float toCorner = Vec3::Distance(at, corner);
        // With a length of 3 and a corner 2 away, the corner is passed and 1 unit goes into the
        // next leg. toCorner is above a length of 0 or more here, so the division is sound.
        if (toCorner > length) return at + (corner - at) * (length / toCorner);
        length -= toCorner;
        at = corner;
        ++cornerIndex_;
    }
    // The length outlasted the path, so the result is the last corner.
    return at;
}

void NavMeshAgent::WritePose(float deltaTime) {
    Transform& transform = GetTransform();
    transform.SetPosition(position_ + Vec3(0.0f, baseOffset, 0.0f));
    // Read back from the transform, so that any rounding there does not count as an outside move.
    observedPosition_ = transform.Position();
    // Height is left out so that the agent stays upright on slopes. Below a horizontal speed of
    // 0.0001 there is no useful direction and the rotation stays.
    const Vec3 heading(velocity.x, 0.0f, velocity.z);
    if (updateRotation && deltaTime > 0.0f && heading.SqrLength() > 1e-8f) {
        const Quat facing = Quat::LookRotation(heading.Normalized());
        transform.SetRotation(Quat::RotateTowards(transform.Rotation(), facing, angularSpeed * deltaTime));
    }
}

void NavMeshAgent::UpdateRemainingDistance() {
    if (cornerIndex_ >= cornerCount_) {
        // All corners are used up, yet the surface move may have ended short of the last one; this
        // measures that gap.
        remainingDistance = cornerCount_ > 0 ? Vec3::Distance(position_, corners_[cornerCount_ - 1]) : 0.0f;
        return;
    }
    float distance = Vec3::Distance(position_, corners_[cornerIndex_]);
    for (int i = cornerIndex_ + 1; i < cornerCount_; ++i) distance += Vec3::Distance(corners_[i - 1], corners_[i]);
    remainingDistance = distance;
}

void NavMeshAgent::FinishStep(NavMeshService& nav) {
    const bool atLastCorner = cornerIndex_ >= cornerCount_;
    if (atLastCorner && truncated_) {
        // The path was longer than the corners kept: plan the rest from here.
        Plan(nav, pathTarget_);
        return;
    }
    // For a truncated path remainingDistance reaches just to the last corner kept, so it cannot
    // show arrival.
    const bool withinStoppingDistance = !truncated_ && remainingDistance <= stoppingDistance;
    if (!atLastCorner && !withinStoppingDistance) return;
    // Unlike ClearPath(), this leaves remainingDistance, so the gap at arrival can still be read.
    hasPath = false;
    cornerCount_ = 0;
    cornerIndex_ = 0;
    currentSpeed_ = 0.0f;
    velocity = Vec3{};
}

// The strings are the names the members are reflected under, separate from the C++ names they
// point at.
VARN_REGISTER(NavMeshAgent, Component) {
    type.Field("speed", &NavMeshAgent::speed);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.Field("acceleration", &NavMeshAgent::acceleration);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.Field("autoBraking", &NavMeshAgent::autoBraking);
    type.Field("updateRotation", &NavMeshAgent::updateRotation);
    type.Field("baseOffset", &NavMeshAgent::baseOffset);
    type.Field("areaMask", &NavMeshAgent::areaMask);
    type.Field("isStopped", &NavMeshAgent::isStopped);
    type.Field("destination", &NavMeshAgent::destination);
    type.Field("hasPath", &NavMeshAgent::hasPath);
    type.Field("pathPending", &NavMeshAgent::pathPending);
    type.Field("remainingDistance", &NavMeshAgent::remainingDistance);
    type.Field("velocity", &NavMeshAgent::velocity);
    type.Field("pathStatus", &NavMeshAgent::pathStatus);
    type.Operation("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace varn
