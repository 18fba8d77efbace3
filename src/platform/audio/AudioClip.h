#pragma once

#include <memory>
#include <string>

namespace varn {

// A sound: a name and a length in seconds. Headless there are no samples; the client
// maps the name to real sound data. Shared among every source that plays it.
class AudioClip {
public:
    // A length that is negative or not a number is logged and becomes 0 (such a clip
    // ends on the first step after it starts).
    static std::shared_ptr<const AudioClip> Create(std::string name, float lengthSeconds);

    AudioClip(std::string name, float lengthSeconds);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }

private:
    std::string name_;
    float length_ = 0.0f;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace varn
