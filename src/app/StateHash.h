#pragma once

#include <cstdint>

namespace varn {

class Engine;

// A fingerprint of the game's state, to tell where two runs of one recording part ways: the
// clock, the random generator, every object (inactive ones too) with its name, active flag and
// local placement to the bit, and the saved-progress store. Walking every object, it is taken
// every so many frames, never each frame.
class StateHash {
public:
    static std::uint64_t Of(const Engine& engine);
};

}  // namespace varn
