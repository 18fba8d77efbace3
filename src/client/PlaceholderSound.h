#pragma once

#include <string_view>
#include <vector>

namespace varn {

// Stand-in sound for a clip until real sound files exist: made from the clip's name, so
// the same clip always sounds the same and different clips sound different. Words in the
// name pick the character (an engine hum, a blip for a tap or jump, a noise burst for an
// explosion, a chime for money, a little tune for music); anything else is a tone whose
// pitch comes from the name.
class PlaceholderSound {
public:
    static constexpr int kSampleRate = 44100;
    // Longer clips repeat their first stretch rather than keeping minutes of samples.
    static constexpr float kMaxSynthSeconds = 4.0f;

    enum class Character { Tone, Hum, Blip, Noise, Chime, Tune };

    // Mono samples in -1..1 for min(length, kMaxSynthSeconds) seconds (at least 0.05 s).
    static std::vector<float> Synthesize(std::string_view clipName, float lengthSeconds);
    static Character CharacterOf(std::string_view clipName);

private:
    static float SampleOf(Character character, float baseFrequency, float t, float length, unsigned& noiseState);
};

}  // namespace varn
