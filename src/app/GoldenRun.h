#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace varn {

// The determinism check: the open world played headless at 1/60 s per frame with scripted input
// (InputDriver, Scripted style) and a fresh store, then its state written as text and hashed.
// The state is every object's path, activity and pose (positions to the centimetre, rotations
// to a thousandth), every saved key with its value, and the journal of outside calls, in order.
// Two runs with the same seed give the same hash on every machine; a change of gameplay
// changes it, and the recorded value in the tests is then updated on purpose
// (`varn golden` prints it, `varn golden --state` the whole state to compare).
class GoldenRun {
public:
    static constexpr const char* kScene = "Varn_GamePlay";
    static constexpr double kSeconds = 60.0;
    static constexpr std::uint64_t kSeed = 1;

    struct Result {
        std::string state;
        std::string hash;  // 16 hexadecimal digits
    };

    // Plays `seconds` of the scene with the input of `seed`, on a fresh store at `storePath`.
    static Result Play(const std::string& storePath, double seconds = kSeconds, std::uint64_t seed = kSeed);
    // FNV-1a, 64 bits, as 16 hexadecimal digits.
    static std::string Hash(std::string_view text);

    // `varn golden [--seconds N] [--seed S] [--state]`.
    static void Register(CLI::App& app);
    static int Run(const CLI::App& app, std::ostream& out, std::ostream& err);
};

}  // namespace varn
