#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/engine/Handle.h"

namespace varn {

// Mixes what the engine's audio service says is playing into stereo samples, with a
// placeholder sound per clip (PlaceholderSound). Knows nothing of the output device, so
// what it makes can be checked directly.
//
// Each frame Sync() matches the service's voices with the ones already sounding (same
// source, clip and kind): a voice just started begins at its time, a known one takes the
// new volume, pitch and loop flag, and one the service no longer lists stops. Game time
// drives the speed: at time scale 0 a source that follows game time holds still.
class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 44100);

    void Sync(const std::vector<AudioVoice>& voices, float timeScale);
    // Adds frames of interleaved stereo (left, right) into out, which must hold 2 * frames.
    void Mix(float* out, std::size_t frames);

    std::size_t VoiceCount() const { return voices_.size(); }

private:
    struct Voice {
        HandleTable::Id source{};
        const AudioClip* clip = nullptr;
        const std::vector<float>* wave = nullptr;
        double position = 0.0;  // seconds into the clip
        double length = 0.0;
        float volume = 1.0f;
        float rate = 1.0f;  // clip seconds per second, negative backwards
        bool loop = false;
        bool oneShot = false;
        bool matched = false;
        bool finished = false;
    };

    const std::vector<float>& WaveFor(const AudioClip& clip);
    Voice* FindUnmatched(const AudioVoice& voice);
    float SampleAt(const Voice& voice) const;
    void Advance(Voice& voice) const;

    int sampleRate_;
    std::unordered_map<std::string, std::vector<float>> waves_;
    std::vector<Voice> voices_;
};

}  // namespace varn
