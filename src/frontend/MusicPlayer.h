#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

// Plays its tracks one after another, in order, endlessly, on the audio source of its own
// object: whenever the source is not playing, the next track starts.
class MusicPlayer : public Component {
    VARN_COMPONENT(MusicPlayer)

    static Ref<MusicPlayer> instance;

    std::vector<AudioClipRef> musicTracks;
    float fadeDuration = 1.0f;
    ObjectRef wolfmusic;  // switched by the animal mode

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    int CurrentTrackIndex() const { return currentTrackIndex; }

private:
    void PlayNextTrack();

    AudioSource* audioSource = nullptr;
    int currentTrackIndex = 0;
};

}  // namespace varn
