#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;

// Advances the audio sources of one engine and tells the client what to play. Sources
// join when they become active and enabled and leave when they stop being so. Each
// frame, after Update, delayed calls and sequences (AfterUpdate), every member source
// steps by the frame's game time (real time when it ignores the time scale), in the
// order they joined; Voices() then lists every sound still playing, with the ones
// started since the previous step marked. Sounds started later in the frame (in
// LateUpdate, say) are listed, as just started, after the next step.
class AudioService : public EngineService {
public:
    AudioService();

    void AfterUpdate(float deltaTime) override;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    std::size_t SourceCount() const;

    const std::vector<AudioVoice>& Voices() const { return voices_; }

private:
    void Compact();

    std::vector<Ref<AudioSource>> sources_;
    std::vector<AudioVoice> voices_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace varn
