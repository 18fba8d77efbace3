/*
 * Evaluates keyed curves as piecewise cubics and keeps the keys in the order its searches rely on.
 * The constructors that take keys sort them through SortKeys, and AddKey inserts at the sorted
 * place, so Evaluate can find the segment by binary search and hand its two keys to
 * EvaluateSegment. The factories build through a constructor and get the same treatment.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace varn {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    SortKeys();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    SortKeys();
}

void AnimationCurve::SortKeys() {
    // A key without a time cannot be ordered, and would break the sort and every search.
    const auto dropped = std::erase_if(keys_, [](const Keyframe& key) { return std::isnan(key.time); });
    if (dropped > 0) Log::Warning("AnimationCurve: dropped " + std::to_string(dropped) + " key(s) whose time is NaN");
    // Keys that share a time stay, in the order given: a segment ending at that time uses the
    // first of them and one starting there the last, so the curve jumps. The stable sort is what
    // preserves that order.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // First key strictly after `time`: the segment is the key before it and it.
    const auto after =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    if (after == keys_.begin()) return keys_.front().value;
    // Also reached at exactly the last key's time, and for a NaN time, which compares less than no
    // key.
    if (after == keys_.end()) return keys_.back().value;
    return EvaluateSegment(*(after - 1), *after, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& left, const Keyframe& right, float time) {
    // Tested before the arithmetic: at s = 0 an infinite tangent would be multiplied by a zero
    // weight and give NaN.
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent)) return left.value;
    const float span = right.time - left.time;  // > 0: right is strictly after time >= left
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // The weights work on s in 0..1 while tangents are slopes per unit of time, hence the factor
    // span. With flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25 and h01 = 0.15625, so the
    // result is 1.5625.
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) {
        Log::Warning("AnimationCurve::AddKey: ignored a key whose time is NaN");
        return -1;
    }
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // The search returns the first key not earlier than the new one, so this is the only place an
    // equal time has to be looked for.
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();  // taken first: the insert may reallocate
    keys_.insert(at, key);
    return static_cast<int>(index);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v0, 0.0f, 0.0f}};
    // Equal times returned above, so the divisor is not zero. If t0 is the later time the
    // constructor reorders the keys, and the slope is the same in either direction.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v0, 0.0f, 0.0f}};
    return AnimationCurve{Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}};
}

}  // namespace varn
