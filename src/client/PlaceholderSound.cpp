/*
 * Builds a short mono clip from nothing but its name and length. CharacterOf picks the kind of
 * sound from words in the name, and a hash of the name sets the pitch and seeds the noise.
 * Synthesize then asks SampleOf for one sample after another and fades both ends. No state
 * outlives a call, so equal arguments give equal samples.
 */
#include "client/PlaceholderSound.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/MathUtil.h"

namespace varn {

namespace {
constexpr float kTwoPi = 2.0f * MathUtil::kPi;

std::uint32_t NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a: stable across runs and platforms
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

bool Mentions(const std::string& lowered, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return lowered.find(w) != std::string::npos; });
}

float Square(float phase) {
    return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f;
}

float Saw(float phase) {
    return 2.0f * std::fmod(phase, 1.0f) - 1.0f;
}
}  // namespace

PlaceholderSound::Character PlaceholderSound::CharacterOf(std::string_view clipName) {
    std::string lowered(clipName);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The order of the groups decides, since the first one with a word anywhere in the name wins:
    // "car_crash" is a Hum because "car" is tested before "crash", and "menu_click" is a Tune.
    if (Mentions(lowered, {"music", "theme", "song", "bgm", "menu"})) return Character::Tune;
    if (Mentions(lowered, {"engine", "motor", "car", "bike", "heli", "jet", "train", "nitro"})) return Character::Hum;
    if (Mentions(lowered, {"explo", "blast", "crash", "hit", "punch", "shot", "gun", "fire", "bomb"}))
        return Character::Noise;
    if (Mentions(lowered, {"coin", "cash", "reward", "gold", "dimond", "diamond", "win", "complete"}))
        return Character::Chime;
    if (Mentions(lowered, {"click", "tap", "button", "jump", "swing", "rope", "whoosh"})) return Character::Blip;
    return Character::Tone;
}

float PlaceholderSound::SampleOf(Character character, float baseFrequency, float t, float length,
                                 unsigned& noiseState) {
    switch (character) {
        case Character::Hum:
            // A low buzz with a slow wobble, like an idling engine.
            return 0.35f * Saw(t * baseFrequency * 0.25f) * (0.8f + 0.2f * std::sin(kTwoPi * 6.0f * t));
        case Character::Blip: {
            // The factor climbs from 1 to 3 over the clip, so the blip rises in pitch. Max keeps a
            // zero length from dividing by zero.
            const float sweep = baseFrequency * (1.0f + 2.0f * t / MathUtil::Max(length, 0.05f));
            return 0.4f * Square(t * sweep) * std::exp(-6.0f * t);
        }
        case Character::Noise: {
            // The state passes from sample to sample through the reference, so samples have to be
            // made in order to repeat the same noise.
            noiseState = noiseState * 1664525u + 1013904223u;
            // The top 23 bits fit a float exactly and give 0 up to just under 1, stretched here to
            // -1..1.
            const float white = static_cast<float>(noiseState >> 9) / static_cast<float>(1u << 23) * 2.0f - 1.0f;
            return 0.6f * white * std::exp(-4.0f * t);
        }
        case Character::Chime: {
            const float second = t > 0.08f ? std::sin(kTwoPi * baseFrequency * 1.5f * t) : 0.0f;
            return 0.3f * (std::sin(kTwoPi * baseFrequency * t) + second) * std::exp(-5.0f * t);
        }
        case Character::Tune: {
            // A four-note arpeggio, a quarter second a note.
            static constexpr float kSteps[] = {1.0f, 1.25f, 1.5f, 2.0f};
            // At t = 0.6 the product is 2.4: note 2 (1.5 times the base), 0.4 of the way through
            // its fade.
            const int note = static_cast<int>(t * 4.0f) % 4;
            const float within = std::fmod(t * 4.0f, 1.0f);
            return 0.2f * std::sin(kTwoPi * baseFrequency * kSteps[note] * t) * std::exp(-3.0f * within);
        }
        case Character::Tone:
        default:
            return 0.3f * std::sin(kTwoPi * baseFrequency * t);
    }
}

std::vector<float> PlaceholderSound::Synthesize(std::string_view clipName, float lengthSeconds) {
    // NaN and infinity both become 0 and then the 0.05 s minimum, so the sample count below is
    // always finite.
    const float length = MathUtil::Clamp(std::isfinite(lengthSeconds) ? lengthSeconds : 0.0f, 0.05f, kMaxSynthSeconds);
    const Character character = CharacterOf(clipName);
    // The name is hashed as written, not lowered: "Coin" and "coin" share a character but may
    // differ in pitch. A remainder of 12 gives 440 Hz.
    const std::uint32_t hash = NameHash(clipName);
    // Two octaves from 220 Hz, chosen by the name.
    const float baseFrequency = 220.0f * std::pow(2.0f, static_cast<float>(hash % 24u) / 12.0f);
    unsigned noiseState = hash | 1u;
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        samples[i] = SampleOf(character, baseFrequency, t, length, noiseState);
    }
    // Short ramps at both ends keep the start and end of every clip free of clicks.
    const std::size_t ramp = std::min<std::size_t>(count / 4, kSampleRate / 200);
    // The ramp comes to 220 samples, about 5 ms. Gain starts at 0, so the very first and last
    // samples are silent.
    for (std::size_t i = 0; i < ramp; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(ramp);
        samples[i] *= gain;
        samples[count - 1 - i] *= gain;
    }
    return samples;
}

}  // namespace varn
