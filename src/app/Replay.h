#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Recording.h"
#include "platform/engine/BuildList.h"

namespace varn {

class Engine;
class PlayerDevice;
class ScenarioContext;

// A recording played back without a window: the game started as it was (seed, store contents,
// network, window, scene) and every frame stepped with its recorded time after its inputs went
// in on the client's own input path, as in a player script. Where the recording holds hashes,
// each is compared as its frame is reached.
class Replay {
public:
    struct Divergence {
        long long frame = 0;
        double seconds = 0.0;
        std::uint64_t found = 0, recorded = 0;
    };

    Replay(const Recording& recording, const BuildList& scenes);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Opens the store with the recorded contents and loads the scene; false with why.
    bool Start(std::string& error);
    // Plays frames until the recording ends or `untilSeconds` of it have run. Returns true
    // when every hash reached matched; the first that did not is kept.
    bool Run(double untilSeconds);

    long long Frames() const { return frame_; }
    double Seconds() const { return seconds_; }
    const std::optional<Divergence>& FirstDivergence() const { return divergence_; }
    std::size_t HashesChecked() const { return checked_; }
    std::uint64_t Hash() const;
    Engine& GetEngine();
    PlayerDevice& Device() { return *device_; }
    std::string SceneName();

private:
    bool FillStore(std::string& error) const;

    const Recording& recording_;
    std::unique_ptr<ScenarioContext> context_;
    PlayerDevice* device_ = nullptr;
    long long frame_ = 0;
    double seconds_ = 0.0;
    std::size_t nextHash_ = 0;
    std::size_t checked_ = 0;
    std::optional<Divergence> divergence_;
};

}  // namespace varn
