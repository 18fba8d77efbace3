#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;

// One sound that is playing: a source's main clip or one of its one-shots, as the audio
// service saw it at the end of its step this frame. The client turns these into output.
struct AudioVoice {
    Ref<AudioSource> source;
    AudioClipRef clip;
    // The volume to play at: the source's clamped volume times the one-shot's scale,
    // 0 while muted.
    float volume = 1.0f;
    float pitch = 1.0f;
    // Seconds into the clip.
    float time = 0.0f;
    bool loop = false;
    bool oneShot = false;
    bool muted = false;
    // Started since the previous audio step (so it begins at `time` this frame).
    bool justStarted = false;
};

}  // namespace varn
