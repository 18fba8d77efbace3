/*
 * Rebuilds the conditions a recording began under, then feeds its frames back one at a time and
 * compares state hashes on the way. Start must succeed before Run, because it sets the device that
 * Run sends input to. The position in the recording lives in members, so a second Run with a later
 * limit carries on where the first stopped.
 */
#include "app/Replay.h"

#include "app/PlayerDevice.h"
#include "app/ScenarioContext.h"
#include "app/StateHash.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"

namespace varn {

// Only a reference to the recording is kept, so the caller's Recording must outlive this object.
Replay::Replay(const Recording& recording, const BuildList& scenes)
    : recording_(recording), context_(std::make_unique<ScenarioContext>(scenes)) {}

// Defined here because the header only forward-declares ScenarioContext, and unique_ptr needs the
// full type to delete it.
Replay::~Replay() = default;

Engine& Replay::GetEngine() {
    return context_->GetEngine();
}

std::string Replay::SceneName() {
    return GetEngine().ActiveSceneName();
}

bool Replay::FillStore(std::string& error) const {
    for (const RecordedValue& value : recording_.store) {
        bool saved = false;
        switch (value.type) {
            case RecordedValue::Type::Int:
                saved = Prefs::SetInt(value.key, value.intValue);
                break;
            case RecordedValue::Type::Float:
                saved = Prefs::SetFloat(value.key, value.floatValue);
                break;
            case RecordedValue::Type::String:
                saved = Prefs::SetString(value.key, value.text);
                break;
        }
        if (!saved) {
            error = "the store did not take the recorded value of '" + value.key + "'";
            return false;
        }
    }
    return true;
}

bool Replay::Start(std::string& error) {
    if (!FillStore(error)) return false;
    device_ = context_->Device(error);
    if (device_ == nullptr) return false;
    Random::InitState(recording_.seed);
    Network::SetOnline(recording_.online);
    RecordedInput window;
    window.kind = RecordedInput::Kind::Window;
    window.x = recording_.width;
    window.y = recording_.height;
    window.scale = recording_.scale;
    device_->Replay(window);
    // Checked before loading so that a missing scene gets an error naming it.
    if (!GetEngine().GetBuildList().Has(recording_.sceneIndex)) {
        error = "the recording starts in scene " + std::to_string(recording_.sceneIndex) + " ('" +
                recording_.sceneName + "'), which this build does not have";
        return false;
    }
    device_->Prepare();
    if (!GetEngine().LoadSceneNow(recording_.sceneIndex)) {
        error = "scene " + std::to_string(recording_.sceneIndex) + " did not load";
        return false;
    }
    return true;
}

bool Replay::Run(double untilSeconds) {
    const auto& frames = recording_.frames;
    // The limit is tested before a frame, so the last one may pass it: with frames of 0.5 s and a
    // limit of 0.75, two frames run and seconds_ ends at 1.0.
    while (static_cast<std::size_t>(frame_) < frames.size() && seconds_ < untilSeconds) {
        const Recording::Frame& frame = frames[static_cast<std::size_t>(frame_)];
        for (const RecordedInput& input : frame.inputs) device_->Replay(input);
        context_->SetFrameTime(frame.seconds);
        context_->AdvanceFrames(1);
        ++frame_;
        seconds_ += frame.seconds;
        while (nextHash_ < recording_.hashes.size() && recording_.hashes[nextHash_].frame < frame_) ++nextHash_;
        // frame_ already counts the frame just played, so a hash marked 3 is compared after the
        // third frame.
        if (nextHash_ < recording_.hashes.size() && recording_.hashes[nextHash_].frame == frame_) {
            const std::uint64_t found = Hash();
            ++checked_;
            // Only the first mismatch is stored; playback and later comparisons go on.
            if (found != recording_.hashes[nextHash_].value && !divergence_) {
                divergence_ = Divergence{frame_, seconds_, found, recording_.hashes[nextHash_].value};
            }
            ++nextHash_;
        }
    }
    return !divergence_;
}

std::uint64_t Replay::Hash() const {
    return StateHash::Of(context_->GetEngine());
}

}  // namespace varn
