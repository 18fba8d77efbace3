#pragma once

#include <array>
#include <cstddef>

namespace varn {

// The last frames' durations, for the F3 overlay and the benchmark: median and 99th
// percentile over a fixed window, without allocating.
class FrameTimes {
public:
    static constexpr std::size_t kWindow = 240;

    void Add(double milliseconds);
    std::size_t Count() const { return count_; }
    double Last() const { return last_; }
    double Median() const { return Percentile(0.5); }
    double Percentile99() const { return Percentile(0.99); }
    // The value below which the given share (0..1) of the window's frames fall.
    double Percentile(double share) const;

private:
    std::array<double, kWindow> samples_{};
    mutable std::array<double, kWindow> sorted_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    double last_ = 0.0;
};

}  // namespace varn
