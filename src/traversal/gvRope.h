#pragma once

#include <functional>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class LineRenderer;
class Transform;

// A self-contained rope renderer: ThrowRope animates a wavy rope from the throw transform
// to a target over about half a second and calls back when it lands; the landed rope stays
// until UpdateRope(false) or RemoveRope. Its point count follows the rope's length (8 points
// per unit at Normal resolution). One throw at a time: a new throw stops the old one, whose
// callback then never runs. Needs a LineRenderer on its own object.
class gvRope : public Component {
    VARN_COMPONENT(gvRope)

    enum class RESOLUTION { Low = 0, Normal = 1, High = 2, Ultra = 3 };

    static constexpr int RESOLUTION_PER_UNIT = 8;
    static constexpr float RESOLUTION_LOW = 0.5f;
    static constexpr float RESOLUTION_HIGH = 1.5f;
    static constexpr float RESOLUTION_ULTRA = 2.0f;

    RESOLUTION ropeResolution = RESOLUTION::Normal;
    int currentRopeResolution = 0;
    float waveCountPerUnit = 0.85f;
    float waveCount = 0.0f;
    // Half-periods of the wobble over the throw's progress.
    float wobbleCount = 3.5f;
    // Progress per second.
    float animationSpeed = 2.0f;
    AnimationCurve waveCurve{
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.3f, 1.0f, 0.0f, 0.0f}, {0.8f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    float waveSizeMultiplier = 1.0f;
    Ref<LineRenderer> lineRenderer;
    // The object whose transform the rope starts from (set by the owner).
    ObjectRef throwTransform;
    Vec3 currentRopePosition;
    // The running throw animation, 0 when none runs.
    SequenceId throwSequence = 0;
    Vec3 targetPosition;

    void SetThrowTransform(Transform* transform);
    Transform* ThrowTransform() const;

    // true: a straight two-point line from the throw transform to the target; false: no line
    // and no target.
    void UpdateRope(bool draw);
    void RemoveRope();
    // Starts a throw toward target; onLanded (may be empty) runs once when it lands.
    void ThrowRope(Vec3 target, std::function<void()> onLanded = {});
    bool IsThrowing() const { return throwSequence != 0; }

    // The point count a throw of this length gets at the current resolution.
    int ResolutionFor(float ropeLength) const;

    void OnStart() override;

private:
    Sequence ThrowAnimation(std::function<void()> onLanded);
    void SetPoint(float progress);
    void ClearLine();
    void StopThrow();
};

}  // namespace varn
