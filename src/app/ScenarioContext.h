#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ReferenceResolver.h"
#include "platform/engine/BuildList.h"
#include "platform/engine/Vec3.h"

namespace varn {

class Engine;
class PlayerDevice;
class PrivateFolder;

// The world one scenario file runs in: its own engine with the build list, a fresh empty
// store in a file of a private temporary folder, seed 1, an empty log and journal, online, the runner's frame time
// (1/60 s unless the script sets it) and the positions the script has marked. Destroying it closes the store and
// removes the temporary file.
class ScenarioContext {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    explicit ScenarioContext(const BuildList& scenes);
    ~ScenarioContext();
    ScenarioContext(const ScenarioContext&) = delete;
    ScenarioContext& operator=(const ScenarioContext&) = delete;

    Engine& GetEngine() { return *engine_; }
    const ReferenceResolver& Resolver() const { return resolver_; }

    float FrameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    // Steps the engine one frame time per frame; between frames the store retries pending
    // writes, as the game's frame loop does.
    void AdvanceFrames(long long frames);
    // Frames that S seconds take at the current frame time, rounded to the nearest with ties
    // to even.
    long long FramesFor(double seconds) const;

    // Replaces the store with a new empty one in a new temporary file.
    bool OpenFreshStore(std::string& error);
    const std::string& StorePath() const { return storePath_; }

    void SetMark(const std::string& name, const Vec3& position) { marks_[name] = position; }
    const Vec3* FindMark(const std::string& name) const;

    // The player's devices on the desktop client's input path, made on first use (null with
    // the reason when this build has no client). Once made, every frame is prepared by it.
    PlayerDevice* Device(std::string& error);
    PlayerDevice* ExistingDevice() { return device_.get(); }

    // Runs once the next frame has been stepped (a key pressed now is let go after it).
    void AfterNextFrame(std::function<void()> action) { afterNextFrame_.push_back(std::move(action)); }

private:
    // What outlives an engine in the process and must not leak from one file into the next:
    // the random generator, connectivity, the application's requests, the journal, the log.
    static void ResetProcessState();
    void RemoveStoreFile();

    std::unique_ptr<Engine> engine_;
    ReferenceResolver resolver_;
    std::unique_ptr<PlayerDevice> device_;
    float frameTime_ = kDefaultFrameTime;
    std::unique_ptr<PrivateFolder> folder_;
    int storeCount_ = 0;
    std::string storePath_;
    std::map<std::string, Vec3> marks_;
    std::vector<std::function<void()>> afterNextFrame_;
    std::vector<std::function<void()>> running_;
};

}  // namespace varn
