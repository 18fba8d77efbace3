#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace varn {

// Drives every vehicle of the open world hard and watches that nothing leaves it: each car
// and bike at full throttle with random steering (and now and then the reset), the
// helicopters and the jet flown round with random controls, each left at the end (the
// aircraft in the air) and the hero watched until it stands again. Every frame it checks that
// every vehicle and hero body in use is inside the world and above the ground, and that the
// screen offers a pause control always and a way to move within a few seconds (the seat and
// boarding scenes take a moment).
class VehicleSoak {
public:
    struct Options {
        // Game time spent in each vehicle kind, before getting out.
        double secondsPerKind = 60.0;
        std::uint32_t seed = 1;
        // Only the kinds whose name contains this (all when empty).
        std::string only;
        // Told of each kind as it finishes (for a program's progress lines).
        std::function<void(const std::string&)> progress;
    };
    struct KindResult {
        std::string name;
        double seconds = 0.0;
        float topSpeed = 0.0f;  // units per second
        float highest = 0.0f;
        float lowest = 0.0f;
        float farthest = 0.0f;  // from the centre, on the ground plane
    };
    struct Report {
        long long frames = 0;
        double gameSeconds = 0.0;
        // Bodies the world's bounds had to bring back (the walls and the ground stop the rest).
        int broughtBack = 0;
        // Every check that failed, with the kind and the game time (the first 50 are kept).
        std::vector<std::string> problems;
        long long problemCount = 0;
        std::vector<KindResult> kinds;
        bool Ok() const { return problemCount == 0; }
    };

    // The kinds, by name: "car0".."car5", "bike0", "bike1", "heli0", "heli1", "jet".
    static std::vector<std::string> KindNames();

    static Report Run(const Options& options);
};

}  // namespace varn
