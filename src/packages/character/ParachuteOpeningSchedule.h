#pragma once

#include <array>
#include <cstddef>

namespace varn {

// Openings of the parachute asked for `delay` seconds ahead, on every frame of a fall.
//
// Asking anew on every frame means that, once a fall has lasted the delay, an opening is due
// on every frame until the delay has passed after the fall ended: a parachute closed in mid-air
// opens again at once. Instead of one pending opening per frame, the asks are kept as runs of
// consecutive frames (first and last ask), so the queue stays a few entries long whatever the
// frame rate. No heap allocation.
class ParachuteOpeningSchedule {
public:
    static constexpr std::size_t kMaxRuns = 8;

    explicit ParachuteOpeningSchedule(float delay) : delay_(delay) {}

    // Called once per frame at game time `now`, asking for an opening or not; true when an
    // opening asked for earlier is due on this frame.
    bool Step(double now, bool asking);
    void Clear();
    std::size_t Runs() const { return count_; }

private:
    struct Run {
        double first = 0.0;
        double last = 0.0;
    };

    float delay_;
    std::array<Run, kMaxRuns> runs_{};
    std::size_t count_ = 0;
    bool askedLastFrame_ = false;
};

}  // namespace varn
