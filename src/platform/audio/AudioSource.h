#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/engine/Component.h"

namespace varn {

// Plays clips for its object: one main clip (Play, Stop, Pause, looping) and any number
// of overlapping one-shots (PlayOneShot) that never interrupt the main clip.
//
// Headless, a clip sounds for its length divided by the pitch: the AudioService moves
// `time` on by the step's seconds times the pitch every frame after Update (game time,
// so sources pause at time scale 0, unless ignoreTimeScale is set; then real time). A
// sound does not advance on the step it was started in; it ends on the first step at
// which its time reaches the clip's end, or wraps round when it loops. One-shots take
// the source's current pitch (as its magnitude) and volume on every step.
//
// Value rules: volume and pitch keep what was written, but sound clamped: volume to
// 0..1, pitch to -3..3 (negative pitch plays the main clip backwards from its end;
// one-shots use the magnitude; 0 holds the sound where it is, still playing); a value
// that is not a number counts as 0 volume or pitch 1. Mute silences without stopping.
//
// Disabling the component or deactivating its object stops everything; when it becomes
// active again with playOnAwake set and a clip, the main clip starts over. Play and
// PlayOneShot on a source that is not active and enabled are refused with a warning.
// At most kMaxOneShots one-shots overlap per source; a new one beyond that replaces the
// oldest.
class AudioSource : public Component {
    VARN_COMPONENT(AudioSource)

    static constexpr std::size_t kMaxOneShots = 16;
    static constexpr float kMinPitch = -3.0f;
    static constexpr float kMaxPitch = 3.0f;

    // The main clip. A new clip takes effect at the next Play.
    AudioClipRef clip;
    // The main clip as a scene file gives it: its name ("" for none) and its length.
    std::string ClipName() const;
    void SetClipName(std::string name);
    float ClipLength() const;
    void SetClipLength(float seconds);
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    bool ignoreTimeScale = false;
    // Read these; Play, Stop, Pause and the audio step change them. isPlaying is true
    // while the main clip or any one-shot sounds and the source is not paused; time is
    // the main clip's position in seconds.
    bool isPlaying = false;
    float time = 0.0f;
    bool IsPlaying() const { return isPlaying; }
    float PlaybackTime() const { return time; }

    AudioSource();
    AudioSource(const AudioSource& other);

    // Starts the main clip from its beginning (its end for a negative pitch), also when
    // it was already playing or paused.
    void Play();
    // Plays the clip once beside the main clip, at volume x volumeScale (clamped 0..1).
    void PlayOneShot(AudioClipRef oneShotClip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot; time goes back to 0.
    void Stop();
    // Holds everything where it is; UnPause (or Play, which restarts) resumes.
    void Pause();
    void UnPause();
    bool IsPaused() const { return paused_; }

    float EffectiveVolume() const;
    float EffectivePitch() const;
    // The clip the main voice is playing (which may differ from `clip` until Play).
    const AudioClipRef& PlayingClip() const { return playingClip_; }
    bool IsMainClipPlaying() const { return mainPlaying_; }
    std::size_t OneShotCount() const { return oneShots_.size(); }

    // Driven by AudioService: advances by seconds and appends what still sounds.
    void Step(float seconds, std::vector<AudioVoice>& voices);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioClipRef clip;
        float volumeScale = 1.0f;
        double time = 0.0;
        bool justStarted = true;
    };

    enum WarningBit : unsigned { kPlayInactive = 1, kPlayNoClip = 2, kOneShotInactive = 4, kOneShotNoClip = 8 };

    bool CanStart(const char* call, bool hasClip, unsigned inactiveBit, unsigned noClipBit) const;
    void StepMainClip(float seconds);
    void StepOneShots(float seconds);
    void AppendVoices(std::vector<AudioVoice>& voices);
    void RefreshPlaying();
    // Each kind of refusal is logged once per source.
    void Warn(const char* call, const char* reason, unsigned bit) const;

    AudioClipRef playingClip_;
    // The main clip's position, kept in double so that long sounds end on the step their
    // length says; `time` mirrors it, and a write to `time` moves it.
    double position_ = 0.0;
    std::vector<OneShot> oneShots_;
    bool mainPlaying_ = false;
    bool mainJustStarted_ = false;
    bool paused_ = false;
    bool registered_ = false;
    mutable unsigned warned_ = 0;
};

}  // namespace varn
