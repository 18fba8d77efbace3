/*
 * Keeps SDL's audio queue about 60 ms ahead of the device: each Update brings the mixer in line
 * with the service's voices, measures what is still queued and mixes just the missing frames.
 * device_ stays 0 when either step of opening fails, and Update and the destructor both go by
 * that.
 */
#include "client/AudioOutput.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioService.h"
#include "platform/engine/Log.h"

namespace varn {

AudioOutput::AudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("client: no sound (") + SDL_GetError() + ")");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // queued from the main loop: no audio thread touches the mixer
    // With no changes allowed (the last 0), SDL converts for the hardware itself, so Update can
    // count on 44100 Hz stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        Log::Warning(std::string("client: no sound device (") + SDL_GetError() + ")");
        // Given back here because the destructor returns early when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    buffer_.reserve(static_cast<std::size_t>(kSampleRate * 2 * kLeadSeconds * 4));
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Update(const AudioService& service, float timeScale) {
    mixer_.Sync(service.Voices(), timeScale);
    if (device_ == 0) return;
    constexpr std::size_t kBytesPerFrame = 2 * sizeof(float);
    const std::size_t queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
    // About 2646 frames. With 1000 still queued, 1646 are mixed, which is 3292 floats.
    const auto lead = static_cast<std::size_t>(kSampleRate * kLeadSeconds);
    if (queued >= lead) return;
    const std::size_t frames = lead - queued;
    // Zeroed each time because Mix adds to what the buffer holds.
    buffer_.assign(frames * 2, 0.0f);
    mixer_.Mix(buffer_.data(), frames);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace varn
