#include "packages/character/ParachuteOpeningSchedule.h"

#include <algorithm>

namespace varn {

bool ParachuteOpeningSchedule::Step(double now, bool asking) {
    if (asking) {
        if (askedLastFrame_ && count_ > 0) {
            runs_[count_ - 1].last = now;
        } else if (count_ < kMaxRuns) {
            runs_[count_++] = {now, now};
        } else {
            // A full queue (falls broken by a frame every other frame) joins the newest runs:
            // an opening may come on a frame where none was asked, never later than asked.
            runs_[count_ - 1].last = now;
        }
    }
    askedLastFrame_ = asking;
    // One opening per frame is all the parachute can use; the oldest run decides.
    bool due = false;
    while (count_ > 0 && now >= runs_[0].first + delay_) {
        due = true;
        if (now < runs_[0].last + delay_) break;
        std::move(runs_.begin() + 1, runs_.begin() + static_cast<std::ptrdiff_t>(count_), runs_.begin());
        --count_;
    }
    return due;
}

void ParachuteOpeningSchedule::Clear() {
    count_ = 0;
    askedLastFrame_ = false;
}

}  // namespace varn
