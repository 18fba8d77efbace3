#pragma once

#include <initializer_list>
#include <vector>

#include "platform/engine/Vec3.h"

namespace varn {

// A car route through the street grid, given by the street points it starts at, turns at and
// ends at (on the streets' centre lines), and driven in the right-hand lane, or in the other
// lane where a jump ramp stands in the right one. Read along its length: where a distance
// along the route lies, which way the route goes there, and a side street at a crossing the
// route never takes (for the fail zone of a wrong turn).
class GamePlaySceneRoute {
public:
    // Cars keep this far from the middle of the street.
    static constexpr float kLane = 3.0f;

    // `streetPoints`: at least two, each leg along one street (x or z held).
    GamePlaySceneRoute(std::initializer_list<Vec3> streetPoints, const std::vector<Vec3>& rampsInLanes);

    float Length() const { return length_; }
    Vec3 At(float distance) const;
    // The unit direction of the leg that holds the distance.
    Vec3 DirectionAt(float distance) const;
    // Heading in degrees about y (0 along +z, 90 along +x).
    float YawAt(float distance) const;
    const std::vector<Vec3>& LanePoints() const { return lane_; }
    // A point `into` along a street that leaves a crossing of the route (the one nearest its
    // middle that has one) and that the route never drives, in either direction; a street that
    // leaves the grid only when the route drives every street inside it.
    Vec3 WrongTurn(float into, float gridSpacing, float gridHalf) const;

private:
    static Vec3 RightOf(Vec3 direction) { return {direction.z, 0.0f, -direction.x}; }
    bool RampAhead(Vec3 from, Vec3 to, const std::vector<Vec3>& ramps) const;
    bool Drives(Vec3 a, Vec3 b) const;

    std::vector<Vec3> street_;
    std::vector<Vec3> lane_;
    std::vector<float> distances_;
    float length_ = 0.0f;
};

}  // namespace varn
