#include "packages/character/ParachuteOpeningSchedule.h"

#include <gtest/gtest.h>

#include <string>

namespace varn {
namespace {

// Frames of 0.1 s against a delay of 0.5 s. `asks` has one character per frame: '#' asks for an
// opening, '.' does not. `due` says on which frames an opening must come: on exactly those
// frames where an ask was made 0.5 s earlier, as if every ask were its own delayed call.
struct Timeline {
    const char* what;
    const char* asks;
    const char* due;
};

TEST(ParachuteOpeningSchedule, AnOpeningComesDueOnEveryFrameThatWasAskedForADelayEarlier) {
    const Timeline cases[] = {
        {"a fall", "##########..........", ".....##########....."},
        {"one frame", "#...................", ".....#.............."},
        {"a broken fall", "###..###............", ".....###..###......."},
        {"no fall", "....................", "...................."},
        {"short falls", "#.#.#.#.#.#.#.#.#.#.", ".....#.#.#.#.#.#.#.#"},
    };
    for (const Timeline& c : cases) {
        SCOPED_TRACE(c.what);
        ParachuteOpeningSchedule schedule(0.5f);
        std::string got;
        const std::string asks = c.asks;
        for (std::size_t frame = 0; frame < asks.size(); ++frame) {
            const double now = 0.1 * static_cast<double>(frame) + 1e-9;
            got += schedule.Step(now, asks[frame] == '#') ? '#' : '.';
            EXPECT_LE(schedule.Runs(), ParachuteOpeningSchedule::kMaxRuns);
        }
        EXPECT_EQ(got, c.due);
    }
}

// At 1000 frames a second a long fall is still one entry, not one per frame.
TEST(ParachuteOpeningSchedule, ALongFallAtAHighFrameRateKeepsTheQueueShort) {
    ParachuteOpeningSchedule schedule(1.5f);
    int due = 0;
    for (int frame = 0; frame < 10000; ++frame) {
        due += schedule.Step(frame * 0.001, true) ? 1 : 0;
        EXPECT_EQ(schedule.Runs(), 1u);
    }
    EXPECT_EQ(due, 10000 - 1500);
    schedule.Clear();
    EXPECT_FALSE(schedule.Step(20.0, false));
}

}  // namespace
}  // namespace varn
