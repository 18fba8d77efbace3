/*
 * Turns the engine's list of playing voices into stereo samples. Sync matches that list against
 * the mixer's own voices, adding, updating and dropping them; Mix then reads each voice's wave and
 * moves its position on sample by sample. Both change voices_, so they must not run at the same
 * time. Waves are synthesised once per clip name and reused.
 */
#include "client/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "client/PlaceholderSound.h"
#include "platform/audio/AudioSource.h"

namespace varn {

namespace {
// A main clip that drifted further than this from the engine's position is moved back.
constexpr double kResyncSeconds = 0.25;
}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate) {
    voices_.reserve(64);
}

const std::vector<float>& AudioMixer::WaveFor(const AudioClip& clip) {
    auto found = waves_.find(clip.Name());
    if (found != waves_.end()) return found->second;
    return waves_.emplace(clip.Name(), PlaceholderSound::Synthesize(clip.Name(), clip.Length())).first->second;
}

AudioMixer::Voice* AudioMixer::FindUnmatched(const AudioVoice& voice) {
    const HandleTable::Id source = voice.source.Id();
    for (Voice& candidate : voices_) {
        // The serial goes with the index so that a different source in a reused slot does not
        // match. Skipping matched voices lets two equal one-shots each claim their own.
        if (!candidate.matched && candidate.source.index == source.index && candidate.source.serial == source.serial &&
            candidate.clip == voice.clip.get() && candidate.oneShot == voice.oneShot) {
            return &candidate;
        }
    }
    return nullptr;
}

void AudioMixer::Sync(const std::vector<AudioVoice>& voices, float timeScale) {
    for (Voice& voice : voices_) voice.matched = false;
    for (const AudioVoice& playing : voices) {
        if (playing.clip == nullptr) continue;
        const AudioSource* source = playing.source.Get();
        const float speed = source != nullptr && source->ignoreTimeScale ? 1.0f : timeScale;
        // A voice that just started gets a new entry; the one it replaces stays unmatched and is
        // erased below.
        Voice* voice = playing.justStarted ? nullptr : FindUnmatched(playing);
        if (voice == nullptr) {
            voices_.emplace_back();
            voice = &voices_.back();
            voice->source = playing.source.Id();
            voice->clip = playing.clip.get();
            // Points into waves_, so its entries must stay in place while a voice uses them.
            voice->wave = &WaveFor(*playing.clip);
            voice->length = playing.clip->Length();
            voice->oneShot = playing.oneShot;
            voice->position = playing.time;
        } else if (!playing.oneShot && std::fabs(voice->position - playing.time) > kResyncSeconds) {
            voice->position = playing.time;
        }
        voice->matched = true;
        voice->finished = false;
        voice->volume = playing.muted ? 0.0f : std::clamp(playing.volume, 0.0f, 1.0f);
        voice->rate = playing.pitch * speed;
        voice->loop = playing.loop;
    }
    std::erase_if(voices_, [](const Voice& voice) { return !voice.matched; });
}

float AudioMixer::SampleAt(const Voice& voice) const {
    const std::vector<float>& wave = *voice.wave;
    if (wave.empty()) return 0.0f;
    // Clips longer than the synthesised stretch repeat it.
    const auto index = static_cast<std::size_t>(voice.position * sampleRate_) % wave.size();
    return wave[index];
}

void AudioMixer::Advance(Voice& voice) const {
    voice.position += static_cast<double>(voice.rate) / sampleRate_;
    if (voice.length <= 0.0) {
        voice.finished = true;
    } else if (voice.position >= voice.length || voice.position < 0.0) {
        if (voice.loop) {
            // Adding the length first handles both directions: with length 2, 2.01 wraps to 0.01,
            // and -0.01 under a negative pitch to 1.99.
            voice.position = std::fmod(voice.position + voice.length, voice.length);
        } else {
            voice.finished = true;
        }
    }
}

// Adds to what out already holds: 2 * frames floats, left and right in turn.
void AudioMixer::Mix(float* out, std::size_t frames) {
    for (Voice& voice : voices_) {
        if (voice.finished) continue;
        for (std::size_t i = 0; i < frames && !voice.finished; ++i) {
            const float sample = SampleAt(voice) * voice.volume;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            Advance(voice);
        }
    }
    // Clamped once after the sum, so loud voices can still cancel out: 0.8 + 0.7 - 0.9 gives 0.6,
    // not 0.1.
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace varn
