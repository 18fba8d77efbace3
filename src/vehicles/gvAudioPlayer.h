#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;

// Plays clips on an audio source at a random pitch around 1, so repeated sounds do not drone.
class gvAudioPlayer : public Component {
    VARN_COMPONENT(gvAudioPlayer)

    Ref<AudioSource> Source;
    float volume = 1.0f;
    float pitchRange = 0.2f;
    bool loop = false;

    bool IsPlaying() const;
    // What this player plays by itself.
    virtual void Play() {}
    void Play(const AudioClipRef& clip);
    void Play(const AudioClipRef& clip, float range, float clipVolume);
    void StopAudio();

    static float RandomPitch(float range);

protected:
    void Play(const AudioClipRef& clip, float pitch, bool looping, float clipVolume);
};

// Plays its one clip.
class gvAudioClipPlayer : public gvAudioPlayer {
    VARN_COMPONENT(gvAudioClipPlayer)

    AudioClipRef clip;

    using gvAudioPlayer::Play;
    void Play() override;
};

// A list of clips kept as data, shared by players.
struct gvAudioClipListSO {
    std::vector<AudioClipRef> list;
};

// Plays a random clip of its list.
class gvAudioClipListPlayer : public gvAudioPlayer {
    VARN_COMPONENT(gvAudioClipListPlayer)

    const gvAudioClipListSO* audioClipList = nullptr;

    using gvAudioPlayer::Play;
    void Play() override;
    // The clips must not be empty.
    void PlayRandom(const std::vector<AudioClipRef>& clips, bool looping, float range, float clipVolume);
};

}  // namespace varn
