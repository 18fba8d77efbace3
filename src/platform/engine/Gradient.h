#pragma once

#include <vector>

#include "platform/engine/Color.h"

namespace varn {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

// A colour over 0..1 from two independent key lists: RGB from the colour keys, alpha from the
// alpha keys. Without keys it is opaque white.
class Gradient {
public:
    GradientMode mode = GradientMode::Blend;

    // Replaces both key lists; each is sorted by time (the given order breaks ties).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    // Blend: linear between the keys around t, the first or last key outside them.
    // Fixed: the first key at or after t (the last key past the end). Does not allocate.
    Color Evaluate(float time) const;

private:
    Color EvaluateColor(float time) const;
    float EvaluateAlpha(float time) const;

    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace varn
