#pragma once

#include <SDL.h>

#include <vector>

#include "client/AudioMixer.h"

namespace varn {

class AudioService;

// Plays the engine's sounds through SDL audio. Once a frame it reads the audio service's
// voices and tops the device's queue up to a short lead, so the game never waits for
// audio and audio never waits long for the game. Without a sound device it stays silent
// (reported once).
class AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    // How far ahead of the device the queue is kept, in seconds.
    static constexpr float kLeadSeconds = 0.06f;

    AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

    bool Open() const { return device_ != 0; }
    void Update(const AudioService& service, float timeScale);

private:
    SDL_AudioDeviceID device_ = 0;
    AudioMixer mixer_{kSampleRate};
    std::vector<float> buffer_;
};

}  // namespace varn
