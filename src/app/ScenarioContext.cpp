#include "app/ScenarioContext.h"

#include <cmath>

#include "app/PlayerDevice.h"
#include "platform/app/Application.h"
#include "platform/app/Journal.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrivateFolder.h"

namespace varn {
namespace {

// Seconds and frame times are written in decimal, so a quotient that should be a tie (0.35 s
// at 0.1 s) lands a hair off 0.5; anything that close counts as the tie it was meant to be.
double RoundHalfToEven(double value) {
    constexpr double kTieSlack = 1e-6;
    double floor = std::floor(value);
    double fraction = value - floor;
    if (std::fabs(fraction - 0.5) <= kTieSlack) return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    return fraction > 0.5 ? floor + 1.0 : floor;
}

}  // namespace

ScenarioContext::ScenarioContext(const BuildList& scenes)
    : engine_(std::make_unique<Engine>()),
      resolver_(*engine_),
      folder_(std::make_unique<PrivateFolder>("varn-scenario")) {
    engine_->SetBuildList(scenes);
    ResetProcessState();
    std::string error;
    OpenFreshStore(error);
}

void ScenarioContext::ResetProcessState() {
    Random::InitState(1);
    Network::SetOnline(true);
    Application::Reset();
    Journal::Clear();
    Log::Clear();
}

ScenarioContext::~ScenarioContext() {
    // The device holds the engine's services; objects go before the store so nothing they do
    // on the way out writes to a closed one.
    device_.reset();
    engine_.reset();
    RemoveStoreFile();
}

void ScenarioContext::AdvanceFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) {
        running_.swap(afterNextFrame_);
        if (device_) device_->BeforeFrame(frameTime_);
        engine_->Step(frameTime_);
        Prefs::RetryPending();
        for (auto& action : running_) action();
        running_.clear();
    }
}

long long ScenarioContext::FramesFor(double seconds) const {
    return static_cast<long long>(RoundHalfToEven(seconds / static_cast<double>(frameTime_)));
}

bool ScenarioContext::OpenFreshStore(std::string& error) {
    RemoveStoreFile();
    storePath_ = folder_->NewFile("store-" + std::to_string(++storeCount_) + ".db");
    if (storePath_.empty()) {
        // A store in memory rather than whatever the process had open before.
        Prefs::Open(std::string());
        error = folder_->Error();
        return false;
    }
    PrefsStore& store = Prefs::Open(storePath_);
    if (!store.IsConnected()) {
        error = "cannot create a store in " + storePath_;
        return false;
    }
    return true;
}

void ScenarioContext::RemoveStoreFile() {
    if (storePath_.empty()) return;
    Prefs::Close();
    folder_->RemoveStoreFiles(storePath_);
    storePath_.clear();
}

PlayerDevice* ScenarioContext::Device(std::string& error) {
    if (device_) return device_.get();
    if (!g_playerDevice) {
        error = "this build has no desktop client, whose input path a player's input takes";
        return nullptr;
    }
    device_ = g_playerDevice(*engine_);
    device_->Prepare();
    return device_.get();
}

const Vec3* ScenarioContext::FindMark(const std::string& name) const {
    auto it = marks_.find(name);
    return it != marks_.end() ? &it->second : nullptr;
}

}  // namespace varn
