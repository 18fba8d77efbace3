#pragma once

namespace varn {

// An origin/current pair of ints, copied by value: origin is the configured value, current
// counts from it (the multi-jump's allowance and the jumps made).
struct KLTIntCounter {
    int origin = 0;
    int current = 0;
};

}  // namespace varn
