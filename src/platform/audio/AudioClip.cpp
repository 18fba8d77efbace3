/*
 * Builds clips whose length is a finite number of seconds, 0 or more, which AudioSource relies on
 * when it wraps or ends playback.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace varn {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
}

AudioClip::AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {
    if (!std::isfinite(length_) || length_ < 0.0f) {
        // The parameter name has been moved from by now, so the message uses name_.
        Log::Error("AudioClip '" + name_ + "': length must be 0 seconds or more, not " + std::to_string(length_) +
                   "; using 0");
        length_ = 0.0f;
    }
}

}  // namespace varn
