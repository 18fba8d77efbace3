#pragma once

#include <array>

#include "platform/engine/Color.h"
#include "platform/engine/Vec3.h"

// Where things stand in the open world, in world units (y up). The city is a 3 x 3 grid of
// crossings 80 apart (-80, 0, 80 on both axes) joined by two-way streets 12 wide; the four
// blocks between them hold downtown (south-west), the park and pool (north-west), the home
// (north-east) and the showroom (south-east). Outside the ring road lie the gym (west), the
// helipad and the airstrip (north), the stunt lot (south) and the station (east), and the
// train's closed track runs round everything at 125 from the centre. docs/scenes.md has the
// full table.
namespace varn::gameplay_layout {

constexpr float kGroundHalfSize = 150.0f;
// The ground's solid reaches this far past the play area's edge, and is this thick.
constexpr float kWorldEdgeMargin = 40.0f;
constexpr float kGroundThickness = 20.0f;
// The walls round the play area: their thickness and height (the highest anything may go).
constexpr float kWorldWallThickness = 4.0f;
constexpr float kWorldCeiling = 220.0f;
constexpr float kGridSpacing = 80.0f;
constexpr int kGridLines = 3;  // -80, 0, 80
constexpr float kRoadWidth = 12.0f;
// Cars keep to the right, this far from the middle of the street.
constexpr float kLaneOffset = 3.0f;

// The jump ramps on the ring streets, each in one lane (clear of the mission routes, which
// keep to the other lane there): east, west, north and south, with their headings.
struct RampPlace {
    Vec3 at;
    float yaw;
};
constexpr std::array<RampPlace, 4> kRamps{{
    {{40.0f, 0.0f, kGridSpacing - kLaneOffset}, 90.0f},
    {{-40.0f, 0.0f, kGridSpacing + kLaneOffset}, -90.0f},
    {{kGridSpacing + kLaneOffset, 0.0f, 40.0f}, 0.0f},
    {{-kGridSpacing - kLaneOffset, 0.0f, -40.0f}, 180.0f},
}};

// The hero's first pose, and where its spawn point and the parked vehicles near it stand.
constexpr Vec3 kHeroStart{14.0f, 0.0f, -16.0f};
constexpr Vec3 kOpenPos{14.0f, 0.0f, -20.0f};
// The spawn point for called vehicles, ahead of the hero (local to the traffic anchor).
constexpr Vec3 kSpawnAhead{0.0f, 0.8f, 7.0f};

constexpr std::array<Vec3, 5> kHeroSpawns{{
    {14.0f, 0.0f, -16.0f},   // by the start, south-east block
    {-16.0f, 0.0f, 16.0f},   // park corner
    {16.0f, 0.0f, 16.0f},    // home block corner
    {-16.0f, 0.0f, -16.0f},  // downtown corner
    {0.0f, 0.0f, -100.0f},   // stunt lot
}};

// Venues.
constexpr Vec3 kHomeCenter{40.0f, 0.0f, 46.0f};
constexpr Vec3 kHomeDoor{40.0f, 0.0f, 31.0f};
constexpr Vec3 kPoolCenter{-40.0f, 0.0f, 54.0f};
constexpr Vec3 kPoolSide{-40.0f, 0.0f, 44.0f};
constexpr Vec3 kDinoPaddock{-60.0f, 0.0f, 20.0f};
constexpr Vec3 kGymCenter{-110.0f, 0.0f, -30.0f};
constexpr Vec3 kGymDoor{-96.0f, 0.0f, -30.0f};
constexpr Vec3 kShowroomCenter{50.0f, 0.0f, -46.0f};
constexpr Vec3 kShowroomDoor{50.0f, 0.0f, -26.0f};
constexpr Vec3 kHelipad{-40.0f, 0.0f, 108.0f};
constexpr Vec3 kAirstrip{60.0f, 0.0f, 110.0f};
constexpr Vec3 kStuntLot{0.0f, 0.0f, -106.0f};
constexpr Vec3 kBarrier{0.0f, 0.0f, -91.0f};
constexpr Vec3 kStation{132.0f, 0.0f, 0.0f};
constexpr Vec3 kStationExit{133.0f, 0.5f, 12.0f};
constexpr float kPlatformHeight = 0.5f;

// Parked vehicles at the start.
constexpr Vec3 kParkedVintage{22.0f, 0.0f, -16.0f};
constexpr Vec3 kParkedMustang{22.0f, 0.0f, -24.0f};
// The showroom's display stands, for the parked Bugatti, Pagani, Limousine and Mercedes.
constexpr std::array<Vec3, 4> kShowroomSlots{
    {{38.0f, 0.0f, -50.0f}, {46.0f, 0.0f, -50.0f}, {54.0f, 0.0f, -50.0f}, {62.0f, 0.0f, -50.0f}}};
constexpr std::array<Vec3, 2> kParkedBikes{{{9.0f, 0.0f, -24.0f}, {-12.0f, 0.0f, 26.0f}}};
constexpr std::array<Vec3, 2> kParkedHelicopters{{{-48.0f, 0.3f, 108.0f}, {-32.0f, 0.3f, 108.0f}}};
constexpr Vec3 kParkedJet{32.0f, 0.0f, 110.0f};
constexpr Vec3 kParkedBicycle{-20.0f, 0.0f, 14.0f};
constexpr Vec3 kDogPos{34.0f, 0.0f, 31.0f};
// Where parked cars and called cars rest: the body's origin sits this high when it settles.
constexpr float kParkedCarHeight = 0.5f;

// The train's track, a closed curve through these points; the station stands at point 0.
constexpr std::array<Vec3, 12> kTrackPoints{{
    {125.0f, 0.0f, 0.0f},
    {125.0f, 0.0f, 100.0f},
    {100.0f, 0.0f, 125.0f},
    {0.0f, 0.0f, 125.0f},
    {-100.0f, 0.0f, 125.0f},
    {-125.0f, 0.0f, 100.0f},
    {-125.0f, 0.0f, 0.0f},
    {-125.0f, 0.0f, -100.0f},
    {-100.0f, 0.0f, -125.0f},
    {0.0f, 0.0f, -125.0f},
    {100.0f, 0.0f, -125.0f},
    {125.0f, 0.0f, -100.0f},
}};
constexpr int kStationTrackPoint = 0;
constexpr float kTrainHeight = 0.3f;

// The hero forms, in form order.
constexpr std::array<const char*, 5> kFormNames{{"Zomba", "Yeti", "Bull", "Tiger", "Real"}};
constexpr std::array<Color, 5> kFormColors{{
    {0.45f, 0.75f, 0.3f, 1.0f},  // Zomba: green
    {0.85f, 0.92f, 1.0f, 1.0f},  // Yeti: ice white
    {0.55f, 0.3f, 0.12f, 1.0f},  // Bull: brown
    {1.0f, 0.55f, 0.05f, 1.0f},  // Tiger: orange
    {0.85f, 0.1f, 0.15f, 1.0f},  // Real: red
}};

// The cars, in catalogue order (the seventh is the special car).
constexpr std::array<const char*, 7> kCarNames{
    {"Vintage", "Bugatti", "Pagani", "Mustang", "Limousine", "Mercedes", "SpecialCar"}};
constexpr std::array<const char*, 6> kParkedCarNames{
    {"DummyVintage", "DummyBugatti", "DummyPagani", "DummyMustang", "DummyLimousine", "DummyMercedes"}};
constexpr std::array<Color, 7> kCarColors{{
    {0.8f, 0.1f, 0.1f, 1.0f},     // Vintage: red
    {0.1f, 0.3f, 0.9f, 1.0f},     // Bugatti: blue
    {1.0f, 0.8f, 0.1f, 1.0f},     // Pagani: yellow
    {1.0f, 0.45f, 0.05f, 1.0f},   // Mustang: orange
    {0.15f, 0.15f, 0.18f, 1.0f},  // Limousine: black
    {0.75f, 0.78f, 0.82f, 1.0f},  // Mercedes: silver
    {0.4f, 0.9f, 0.2f, 1.0f},     // special car: lime
}};
constexpr Vec3 kCarSize{1.9f, 1.2f, 4.4f};
constexpr Vec3 kLimousineSize{2.0f, 1.2f, 6.2f};

}  // namespace varn::gameplay_layout
