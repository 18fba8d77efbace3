/*
 * Plays clips through one audio source. The public calls fill in a random pitch and the player's
 * own defaults, then end in the four-argument Play, which loads the source and starts it. The two
 * derived players only decide which clip to pass on: their own, or a random entry of a shared
 * list. Without a source, playing and stopping do nothing.
 */
#include "vehicles/gvAudioPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"

namespace varn {

float gvAudioPlayer::RandomPitch(float range) {
    // A range of 0.2 gives a pitch between 0.8 and 1.2, and a range of 0 gives 1.
    return Random::Range(1.0f - range, 1.0f + range);
}

bool gvAudioPlayer::IsPlaying() const {
    const AudioSource* source = Source.Get();
    return source != nullptr && source->IsPlaying();
}

void gvAudioPlayer::Play(const AudioClipRef& clip, float pitch, bool looping, float clipVolume) {
    AudioSource* source = Source.Get();
    if (source == nullptr) return;
    // These settings stay in the source after the call, so all four are written each time and
    // nothing is carried over from the previous clip.
    source->clip = clip;
    source->pitch = pitch;
    source->loop = looping;
    source->volume = clipVolume;
    source->Play();
}

void gvAudioPlayer::Play(const AudioClipRef& clip) {
    Play(clip, RandomPitch(pitchRange), loop, volume);
}

void gvAudioPlayer::Play(const AudioClipRef& clip, float range, float clipVolume) {
    Play(clip, RandomPitch(range), loop, clipVolume);
}

void gvAudioPlayer::StopAudio() {
    if (AudioSource* source = Source.Get()) source->Stop();
}

void gvAudioClipPlayer::Play() {
    if (Source.Get() == nullptr || !clip) return;
    Play(clip);
}

void gvAudioClipListPlayer::Play() {
    // The list pointer is tested before its contents are read, so a player with no list stays
    // silent.
    if (Source.Get() == nullptr || audioClipList == nullptr || audioClipList->list.empty()) return;
    PlayRandom(audioClipList->list, loop, pitchRange, volume);
}

void gvAudioClipListPlayer::PlayRandom(const std::vector<AudioClipRef>& clips, bool looping, float range,
                                       float clipVolume) {
    if (clips.empty()) return;
    // The upper bound is excluded: three clips give index 0, 1 or 2.
    const int index = Random::Range(0, static_cast<int>(clips.size()));
    Play(clips[static_cast<std::size_t>(index)], RandomPitch(range), looping, clipVolume);
}

VARN_REGISTER(gvAudioPlayer, Component) {
    type.Field("Source", &gvAudioPlayer::Source);
    type.Field("volume", &gvAudioPlayer::volume);
    type.Field("pitchRange", &gvAudioPlayer::pitchRange);
    type.Field("loop", &gvAudioPlayer::loop);
    type.Property("IsPlaying", &gvAudioPlayer::IsPlaying);
    type.Operation("StopAudio", &gvAudioPlayer::StopAudio);
}

VARN_REGISTER(gvAudioClipPlayer, gvAudioPlayer) {
    // Play is overloaded, so the cast selects the version without arguments.
    type.Operation("Play", static_cast<void (gvAudioClipPlayer::*)()>(&gvAudioClipPlayer::Play));
}

VARN_REGISTER(gvAudioClipListPlayer, gvAudioPlayer) {
    type.Operation("Play", static_cast<void (gvAudioClipListPlayer::*)()>(&gvAudioClipListPlayer::Play));
}

}  // namespace varn
