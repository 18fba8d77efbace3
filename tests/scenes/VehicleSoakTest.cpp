#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "scenes/VehicleSoak.h"

namespace varn::test {
namespace {

// Every car and bike at full throttle with random steering and every aircraft flown round for
// a minute of game time each, then left (the aircraft in the air): nothing may leave the world
// or go under the ground, and the screen always keeps a way to pause and soon a way to move.
// soak_vehicles runs the same for ten minutes per vehicle.
TEST(VehicleSoak, NothingLeavesTheWorldAndTheControlsStay) {
    Log::Clear();
    VehicleSoak::Options options;
    options.secondsPerKind = 60.0;
    const VehicleSoak::Report report = VehicleSoak::Run(options);
    std::string problems;
    for (const std::string& problem : report.problems) problems += problem + "\n";
    EXPECT_TRUE(report.Ok()) << report.problemCount << " problems:\n" << problems;
    ASSERT_EQ(report.kinds.size(), VehicleSoak::KindNames().size());
    for (const VehicleSoak::KindResult& kind : report.kinds) {
        SCOPED_TRACE(kind.name);
        // The soak really drove and flew: every vehicle got going, the aircraft got up.
        EXPECT_GT(kind.topSpeed, 5.0f);
        if (kind.name.rfind("heli", 0) == 0 || kind.name == "jet") {
            EXPECT_GT(kind.highest, 20.0f);
        }
    }
}

}  // namespace
}  // namespace varn::test
