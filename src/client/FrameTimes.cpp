#include "client/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace varn {

void FrameTimes::Add(double milliseconds) {
    samples_[next_] = milliseconds;
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    last_ = milliseconds;
}

double FrameTimes::Percentile(double share) const {
    if (count_ == 0) return 0.0;
    std::copy(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(count_), sorted_.begin());
    // Nearest rank: the smallest value with at least `share` of the samples at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(count_)));
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(index),
                     sorted_.begin() + static_cast<std::ptrdiff_t>(count_));
    return sorted_[index];
}

}  // namespace varn
