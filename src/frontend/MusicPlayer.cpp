/*
 * Cycles through musicTracks by checking the audio source each frame. OnStart must find the source
 * first, because both Update and PlayNextTrack do nothing without it.
 */
#include "frontend/MusicPlayer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

Ref<MusicPlayer> MusicPlayer::instance;

void MusicPlayer::OnCreate() {
    instance = Ref<MusicPlayer>(this);
}

void MusicPlayer::OnStart() {
    audioSource = Object().GetComponent<AudioSource>();
    if (musicTracks.empty()) {
        Log::Warning("No music tracks assigned!");
        return;
    }
    PlayNextTrack();
}

void MusicPlayer::Update() {
    if (audioSource != nullptr && !audioSource->IsPlaying() && !musicTracks.empty()) PlayNextTrack();
}

// Callers check that musicTracks is not empty, since the remainder below would divide by zero.
void MusicPlayer::PlayNextTrack() {
    if (audioSource == nullptr) return;
    audioSource->clip = musicTracks[static_cast<std::size_t>(currentTrackIndex)];
    audioSource->Play();
    // Moves on after starting, so the index names the next track, not the one playing: three
    // tracks give 0, 1, 2, 0.
    currentTrackIndex = (currentTrackIndex + 1) % static_cast<int>(musicTracks.size());
}

VARN_REGISTER(MusicPlayer, Component) {
    type.Field("fadeDuration", &MusicPlayer::fadeDuration);
    type.Field("wolfmusic", &MusicPlayer::wolfmusic);
    type.Property("currentTrackIndex", &MusicPlayer::CurrentTrackIndex);
    type.Instance(&MusicPlayer::instance);
}

}  // namespace varn
