/*
 * Keeps a main clip and a list of one-shots moving through time and reports them as voices.
 * Control calls change the playback state at once, while positions move only in Step, which
 * advances the sounds, lists those still playing and then clears their just-started marks.
 * isPlaying is derived from the pause flag, the main clip's flag and the one-shot list, so code
 * that changes these calls RefreshPlaying afterwards. OnEnable joins the AudioService and
 * OnDisable stops all sound before leaving it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace varn {

AudioSource::AudioSource() {
    oneShots_.reserve(kMaxOneShots);
}

// Copies the settings only. Playback, pause, registration and the warnings already given start
// fresh, so a copy is silent until it is played and joins the service by itself.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      ignoreTimeScale(other.ignoreTimeScale) {
    oneShots_.reserve(kMaxOneShots);
}

float AudioSource::EffectiveVolume() const {
    // std::clamp passes NaN through, because every comparison with it is false, so NaN has to be
    // caught first.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::EffectivePitch() const {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::Warn(const char* call, const char* reason, unsigned bit) const {
    // Each bit stands for one kind of refusal and is never cleared here, so a Play repeated every
    // frame logs once.
    if ((warned_ & bit) != 0) return;
    warned_ |= bit;
    Log::Warning("AudioSource on '" + Object().Name() + "': " + call + " ignored: " + reason);
}

bool AudioSource::CanStart(const char* call, bool hasClip, unsigned inactiveBit, unsigned noClipBit) const {
    if (!IsActiveAndEnabled()) {
        Warn(call, "the source is not active and enabled", inactiveBit);
        return false;
    }
    if (!hasClip) {
        Warn(call, "there is no clip to play", noClipBit);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- control

void AudioSource::Play() {
    // A refused call returns before anything changes, so a clip that is already playing carries
    // on.
    if (!CanStart("Play", clip != nullptr, kPlayInactive, kPlayNoClip)) return;
    playingClip_ = clip;
    mainPlaying_ = true;
    mainJustStarted_ = true;
    // The pause flag covers the whole source, so restarting the main clip also lets held one-shots
    // run on.
    paused_ = false;
    position_ = EffectivePitch() < 0.0f ? playingClip_->Length() : 0.0;
    // `time` must match position_ here, or StepMainClip would take the difference for a write from
    // outside and move the clip.
    time = static_cast<float>(position_);
    RefreshPlaying();
}

void AudioSource::PlayOneShot(AudioClipRef oneShotClip, float volumeScale) {
    if (!CanStart("PlayOneShot", oneShotClip != nullptr, kOneShotInactive, kOneShotNoClip)) return;
    // New shots go to the back, so the front one is the oldest. Making room first also keeps the
    // list within the capacity reserved by the constructors.
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    float scale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    oneShots_.push_back({std::move(oneShotClip), scale, 0.0f, true});
    RefreshPlaying();
}

void AudioSource::Stop() {
    mainPlaying_ = false;
    mainJustStarted_ = false;
    paused_ = false;
    playingClip_.reset();
    oneShots_.clear();
    position_ = 0.0;
    time = 0.0f;
    RefreshPlaying();
}

void AudioSource::Pause() {
    // With nothing sounding the flag stays clear; otherwise a one-shot started later would be held
    // from the outset.
    if (!mainPlaying_ && oneShots_.empty()) return;
    paused_ = true;
    RefreshPlaying();
}

void AudioSource::UnPause() {
    paused_ = false;
    RefreshPlaying();
}

void AudioSource::RefreshPlaying() {
    isPlaying = !paused_ && (mainPlaying_ || !oneShots_.empty());
}

// ---------------------------------------------------------------- stepping

void AudioSource::Step(float seconds, std::vector<AudioVoice>& voices) {
    if (!paused_) {
        StepMainClip(seconds);
        StepOneShots(seconds);
    }
    RefreshPlaying();
    if (isPlaying) AppendVoices(voices);
    // Cleared only after AppendVoices has copied the marks, so a sound is listed as just started
    // once and advances from the next step on.
    mainJustStarted_ = false;
    for (OneShot& shot : oneShots_) shot.justStarted = false;
}

void AudioSource::StepMainClip(float seconds) {
    if (!mainPlaying_ || mainJustStarted_) return;
    const double length = playingClip_->Length();
    // position_ is compared as a float because `time` holds its rounded copy; only a real write to
    // `time` makes them differ. The written value is clamped to the clip.
    if (time != static_cast<float>(position_)) position_ = std::clamp(static_cast<double>(time), 0.0, length);
    const double step = static_cast<double>(seconds) * EffectivePitch();
    position_ += step;
    // The direction counts as well as the position: a backward clip starts at its length and must
    // not end there, and a zero step at pitch 0 ends nothing.
    const bool pastEnd = step > 0.0 && position_ >= length;
    const bool pastStart = step < 0.0 && position_ <= 0.0;
    if (pastEnd || pastStart) {
        if (loop && length > 0.0) {
            // With length 2, a step of 0.3 from 1.9 gives 2.2 and wraps to 0.2; a step of -0.3
            // from 0.1 gives -0.2, which fmod keeps negative, and adding the length makes 1.8. The
            // test for length above 0 keeps fmod from dividing by zero.
            position_ = std::fmod(position_, length);
            if (position_ < 0.0) position_ += length;
        } else {
            mainPlaying_ = false;
            playingClip_.reset();
            position_ = 0.0;
        }
    }
    time = static_cast<float>(position_);
}

void AudioSource::StepOneShots(float seconds) {
    const double step = static_cast<double>(seconds) * std::fabs(EffectivePitch());
    for (OneShot& shot : oneShots_) {
        if (!shot.justStarted) shot.time += step;
    }
    std::erase_if(oneShots_, [](const OneShot& shot) { return !shot.justStarted && shot.time >= shot.clip->Length(); });
}

void AudioSource::AppendVoices(std::vector<AudioVoice>& voices) {
    // Muted sounds are still listed, at volume 0. One-shots scale this base, so volume 0.8 with
    // scale 0.5 plays at 0.4.
    const float baseVolume = mute ? 0.0f : EffectiveVolume();
    const float voicePitch = EffectivePitch();
    if (mainPlaying_) {
        voices.push_back(
            {Ref<AudioSource>(this), playingClip_, baseVolume, voicePitch, time, loop, false, mute, mainJustStarted_});
    }
    for (const OneShot& shot : oneShots_) {
        voices.push_back({Ref<AudioSource>(this), shot.clip, baseVolume * shot.volumeScale, std::fabs(voicePitch),
                          static_cast<float>(shot.time), false, true, mute, shot.justStarted});
    }
}

// ---------------------------------------------------------------- lifecycle

void AudioSource::OnEnable() {
    if (!registered_) {
        // Joining comes before Play, and registered_ keeps a repeated call from adding the source
        // twice.
        Object().OwnerEngine().Service<AudioService>().Add(*this);
        registered_ = true;
    }
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (registered_) {
        if (auto* service = Object().OwnerEngine().FindService<AudioService>()) service->Remove(*this);
        registered_ = false;
    }
}

std::string AudioSource::ClipName() const {
    return clip != nullptr ? clip->Name() : std::string();
}

void AudioSource::SetClipName(std::string name) {
    if (name.empty()) {
        clip = nullptr;
    } else if (clip == nullptr || clip->Name() != name) {
        // Clips are shared and constant, so a rename makes a new one that keeps the current
        // length. The clip now playing is held by playingClip_ and is not affected.
        clip = AudioClip::Create(std::move(name), ClipLength());
    }
}

float AudioSource::ClipLength() const {
    return clip != nullptr ? clip->Length() : 0.0f;
}

void AudioSource::SetClipLength(float seconds) {
    // Without a clip the length is dropped, which is why the name has to be set first.
    if (clip != nullptr && clip->Length() != seconds) clip = AudioClip::Create(clip->Name(), seconds);
}

VARN_REGISTER(AudioSource, Component) {
    // The clip by its name and length, the name first: a file names the sound, the client
    // finds its samples.
    type.Property("clip", &AudioSource::ClipName, &AudioSource::SetClipName);
    type.Property("clipLength", &AudioSource::ClipLength, &AudioSource::SetClipLength);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("mute", &AudioSource::mute);
    type.Field("ignoreTimeScale", &AudioSource::ignoreTimeScale);
    // isPlaying and time are registered with a getter alone, since playback drives them.
    type.Property("isPlaying", &AudioSource::IsPlaying);
    type.Property("time", &AudioSource::PlaybackTime);
    type.Operation("Play", &AudioSource::Play);
    type.Operation("Stop", &AudioSource::Stop);
    type.Operation("Pause", &AudioSource::Pause);
    type.Operation("UnPause", &AudioSource::UnPause);
}

}  // namespace varn
