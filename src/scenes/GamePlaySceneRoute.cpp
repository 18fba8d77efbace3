/*
 * Turns a list of street points into a lane path that can be read by distance. The constructor
 * picks a side for each leg, places the lane points from those sides and then sums the lengths, in
 * that order. At, DirectionAt and YawAt read the finished lane points, while Drives and WrongTurn
 * work on the streets' centre lines.
 */
#include "scenes/GamePlaySceneRoute.h"

#include <cmath>
#include <limits>

#include "platform/engine/MathUtil.h"

namespace varn {

namespace {
// A ramp this near the middle of a leg's right-hand lane is in the way of it.
constexpr float kRampReach = 4.0f;
// How much farther a wrong turn out of the grid counts than one inside it.
constexpr float kOutOfGridPenalty = 1000.0f;

Vec3 Flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

float DistanceToSegment(Vec3 point, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    // The clamp keeps the nearest point on the segment, and the floor avoids dividing by zero when
    // a equals b. For (5, 0, 4) and a segment from (0, 0, 0) to (10, 0, 0), t is 0.5 and the
    // distance 4.
    const float t = MathUtil::Clamp01(Vec3::Dot(point - a, ab) / MathUtil::Max(ab.SqrLength(), 1e-6f));
    return Vec3::Distance(Flat(point), Flat(a + ab * t));
}
}  // namespace

GamePlaySceneRoute::GamePlaySceneRoute(std::initializer_list<Vec3> streetPoints, const std::vector<Vec3>& ramps)
    : street_(streetPoints) {
    const std::size_t legs = street_.size() - 1;
    // Per leg: which side of the street it keeps to.
    std::vector<float> sides(legs, 1.0f);
    for (std::size_t i = 0; i < legs; ++i) {
        // Eastbound on z = 80 the right lane is z = 77, so a ramp at (40, 0, 77) flips the leg to
        // z = 83. The 4-unit reach is less than the 6 between lanes, so a ramp in the opposite
        // lane does not count.
        if (RampAhead(street_[i], street_[i + 1], ramps)) sides[i] = -1.0f;
    }
    for (std::size_t i = 0; i <= legs; ++i) {
        const Vec3 in = i > 0 ? (street_[i] - street_[i - 1]).Normalized() : Vec3::Zero();
        const Vec3 out = i < legs ? (street_[i + 1] - street_[i]).Normalized() : Vec3::Zero();
        const float inSide = i > 0 ? sides[i - 1] : 0.0f;
        const float outSide = i < legs ? sides[i] : 0.0f;
        if (i == 0) {
            lane_.push_back(street_[i] + RightOf(out) * (kLane * outSide));
        } else if (i == legs) {
            lane_.push_back(street_[i] + RightOf(in) * (kLane * inSide));
        } else if (std::fabs(Vec3::Dot(in, out)) > 0.5f) {
            // Straight on: a change of lane, if any, takes the crossing to make.
            lane_.push_back(street_[i] + RightOf(in) * (kLane * inSide));
            // Ten units past the crossing the path is on the new side: eastbound at (0, 0, 80), it
            // goes from (0, 0, 77) to (10, 0, 83).
            if (inSide != outSide) lane_.push_back(street_[i] + out * 10.0f + RightOf(out) * (kLane * outSide));
        } else {
            // Adding both offsets gives the point where the two lanes meet. Northbound to (0, 0,
            // 80) and then east, that is (3, 0, 77).
            lane_.push_back(street_[i] + RightOf(in) * (kLane * inSide) + RightOf(out) * (kLane * outSide));
        }
    }
    // Entry i is the path length up to lane_[i], so both lists must stay the same size.
    distances_.push_back(0.0f);
    for (std::size_t i = 1; i < lane_.size(); ++i) {
        length_ += Vec3::Distance(lane_[i - 1], lane_[i]);
        distances_.push_back(length_);
    }
}

bool GamePlaySceneRoute::RampAhead(Vec3 from, Vec3 to, const std::vector<Vec3>& ramps) const {
    const Vec3 offset = RightOf((to - from).Normalized()) * kLane;
    for (const Vec3& ramp : ramps) {
        if (DistanceToSegment(ramp, from + offset, to + offset) < kRampReach) return true;
    }
    return false;
}

Vec3 GamePlaySceneRoute::At(float distance) const {
    const float d = MathUtil::Clamp(distance, 0.0f, length_);
    for (std::size_t i = 1; i < lane_.size(); ++i) {
        if (d <= distances_[i]) {
            const float leg = distances_[i] - distances_[i - 1];
            const float t = leg > 0.0f ? (d - distances_[i - 1]) / leg : 0.0f;
            return lane_[i - 1] + (lane_[i] - lane_[i - 1]) * t;
        }
    }
    return lane_.back();
}

Vec3 GamePlaySceneRoute::DirectionAt(float distance) const {
    const float d = MathUtil::Clamp(distance, 0.0f, length_);
    for (std::size_t i = 1; i < lane_.size(); ++i) {
        // A distance exactly on a corner takes the arriving leg's direction.
        if (d <= distances_[i]) return (lane_[i] - lane_[i - 1]).Normalized();
    }
    return (lane_.back() - lane_[lane_.size() - 2]).Normalized();
}

float GamePlaySceneRoute::YawAt(float distance) const {
    const Vec3 direction = DirectionAt(distance);
    return std::atan2(direction.x, direction.z) * MathUtil::kRad2Deg;
}

bool GamePlaySceneRoute::Drives(Vec3 a, Vec3 b) const {
    // The middle is tested because a route that merely crosses at a or b would touch the ends.
    const Vec3 middle = (a + b) * 0.5f;
    for (std::size_t i = 1; i < street_.size(); ++i) {
        if (DistanceToSegment(middle, street_[i - 1], street_[i]) < 1.0f) return true;
    }
    return false;
}

Vec3 GamePlaySceneRoute::WrongTurn(float into, float gridSpacing, float gridHalf) const {
    const Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    const Vec3 middle = At(length_ * 0.5f);
    float best = std::numeric_limits<float>::max();
    Vec3 found = street_.front();
    // Every crossing of the grid the route passes through or turns at.
    for (float x = -gridHalf; x <= gridHalf + 0.5f; x += gridSpacing) {
        for (float z = -gridHalf; z <= gridHalf + 0.5f; z += gridSpacing) {
            const Vec3 crossing{x, 0.0f, z};
            bool onRoute = false;
            for (std::size_t i = 1; i < street_.size() && !onRoute; ++i)
                onRoute = DistanceToSegment(crossing, street_[i - 1], street_[i]) < 0.5f;
            if (!onRoute) continue;
            for (const Vec3& direction : directions) {
                const Vec3 next = crossing + direction * gridSpacing;
                // A street out of the grid (to its end) serves when every street inside is driven.
                const bool leavesGrid = std::fabs(next.x) > gridHalf + 0.5f || std::fabs(next.z) > gridHalf + 0.5f;
                if (!leavesGrid && Drives(crossing, next)) continue;
                const float distance = Vec3::Distance(crossing, middle) + (leavesGrid ? kOutOfGridPenalty : 0.0f);
                // The strict comparison keeps the first candidate on a tie. With no candidate the
                // route's first street point is returned.
                if (distance < best) {
                    best = distance;
                    found = crossing + direction * into;
                }
            }
        }
    }
    return found;
}

}  // namespace varn
