#pragma once

#include <initializer_list>
#include <vector>

namespace varn {

// One key of a curve. Tangents are slopes (value per unit of time) on each side of the key.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

// A curve of keys joined by cubic Hermite segments. Outside the keys it holds the first or
// last value; with no keys it reads 0. Keys are kept sorted by time; keys whose time is NaN
// are dropped with a warning.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Between two keys: Hermite with the left key's outTangent and the right key's inTangent,
    // both scaled by the segment length. An infinite tangent on either side makes the
    // segment hold the left value (a step). Does not allocate.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    // Inserts a key with flat tangents in time order and returns its index, or -1 (and leaves
    // the curve unchanged) when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Number of keys.
    int Length() const { return static_cast<int>(keys_.size()); }

    // A straight line from (t0, v0) to (t1, v1) (every tangent the slope); a single key when
    // t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An ease in and out from (t0, v0) to (t1, v1) (flat tangents at both ends).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    static float EvaluateSegment(const Keyframe& left, const Keyframe& right, float time);
    void SortKeys();

    std::vector<Keyframe> keys_;
};

}  // namespace varn
