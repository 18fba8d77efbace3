#include "platform/engine/Gradient.h"

#include <algorithm>
#include <cmath>

namespace varn {

namespace {

// Index of the first key at or after `time` (size() when every key is earlier).
template <typename Key>
std::size_t FirstKeyAtOrAfter(const std::vector<Key>& keys, float time) {
    const auto at =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& key, float t) { return key.time < t; });
    return static_cast<std::size_t>(at - keys.begin());
}

// Where the pair of keys around `time` lies: the two indices and the blend weight of the
// second. Outside the keys both indices name the nearest key.
struct Bracket {
    std::size_t left, right;
    float weight;
};

template <typename Key>
Bracket FindBracket(const std::vector<Key>& keys, float time, GradientMode mode) {
    const std::size_t last = keys.size() - 1;
    const std::size_t next = FirstKeyAtOrAfter(keys, time);
    if (next > last) return {last, last, 0.0f};
    if (mode == GradientMode::Fixed || next == 0) return {next, next, 0.0f};
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    const float span = b.time - a.time;
    const float weight = span > 0.0f ? (time - a.time) / span : 1.0f;
    return {next - 1, next, weight};
}

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::erase_if(keys, [](const Key& key) { return std::isnan(key.time); });
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
    Color color = EvaluateColor(time);
    color.a = EvaluateAlpha(time);
    return color;
}

Color Gradient::EvaluateColor(float time) const {
    if (colorKeys_.empty()) return Color::White();
    const Bracket at = FindBracket(colorKeys_, time, mode);
    return Color::LerpUnclamped(colorKeys_[at.left].color, colorKeys_[at.right].color, at.weight);
}

float Gradient::EvaluateAlpha(float time) const {
    if (alphaKeys_.empty()) return 1.0f;
    const Bracket at = FindBracket(alphaKeys_, time, mode);
    const float from = alphaKeys_[at.left].alpha;
    return from + (alphaKeys_[at.right].alpha - from) * at.weight;
}

}  // namespace varn
