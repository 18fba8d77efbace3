#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"
#include "traversal/gvSpring.h"

namespace varn {

class LineRenderer;
class Transform;

// Draws the grappling rope as a line from the throw transform (the hero's hand) to its
// target: the end shoots out toward the target, a spring wobbles the rope sideways and dies
// out, and a release either hides the rope at once or pulls it back to the hand.
//
// The grappling rope drives it with Throw and Release; drawing happens after every other
// per-frame step (LateUpdate), so it sees the hand where this frame's animation left it.
// Needs a LineRenderer on its own object. The points are rewritten in place every frame
// while the rope shows; the line's buffer is sized on the first frame of a throw and kept.
class gvSpringRope : public Component {
    VARN_COMPONENT(gvSpringRope)

    float ropeWidth = 0.05f;
    // Segments of the line; it has quality + 1 points while the rope is out.
    int quality = 500;
    float damper = 3.0f;
    float strength = 100.0f;
    // The wobble's kick at the first frame of each throw.
    float velocity = 60.0f;
    // Half-waves along the rope while it is out.
    float waveCount = 3.0f;
    float waveHeight = 1.0f;
    // Fraction per second by which the end closes on its goal (twice that when retracting).
    float ropeSpeed = 5.0f;
    // Amplitude along the rope: none at the hand, most near the middle, none at the tip.
    AnimationCurve affectCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.6f, 0.6f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    gvSpring spring;
    Ref<LineRenderer> lineRenderer;

    Vec3 targetPosition;
    Vec3 currentGrapplePosition;
    bool isOnAction = false;
    // While not out: true hides the rope at once, false retracts it toward the hand.
    bool releaseImmediately = true;
    // The segment count captured at the throw, kept while the rope retracts.
    int releaseQuality = 0;

    // The object whose transform the rope starts from (set by the owner).
    ObjectRef throwTransform;

    void SetThrowTransform(Transform* transform);
    Transform* ThrowTransform() const;

    // Sends the rope out toward target. Without a throw transform nothing is drawn from, so
    // the throw is refused with an error and the rope stays as it was.
    void Throw(Vec3 target);
    void Release(bool immediate);

    void OnStart() override;
    void LateUpdate() override;

private:
    void DrawOut(LineRenderer& line, Vec3 hand, float deltaTime);
    void DrawReleased(LineRenderer& line, Vec3 hand, float deltaTime);
    void HideRope(LineRenderer& line, Vec3 hand);
    int Segments() const { return quality > 0 ? quality : 1; }
};

}  // namespace varn
