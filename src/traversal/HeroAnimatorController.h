#pragma once

#include <functional>
#include <memory>

namespace varn {

class AnimatorController;
class AnimatorControllerBuilder;

// The hero's animator controller: the character package's locomotion (with its state
// tracker), an air jump that replays on every jump, and the grappling rope's states driven
// by the int "GrapplingRopeState": 1 aims ("GrapplingRope.RopeAim"), 2 throws
// ("GrapplingRope.RopeThrow"), and the pull's pose "GrapplingRopeMove", which the rope
// cross-fades to itself; 0 returns to locomotion from any of them.
//
// The throw (0.8 s) calls the rope twice: ThrowRope when the hand lets go (0.3 s in), then
// ReadyToGrappleRope once the rope has had time to reach the target (0.5 s in).
class HeroAnimatorController {
public:
    static constexpr float kThrowLength = 0.8f;
    static constexpr float kThrowRopeTime = 0.375f;       // normalised: 0.3 s
    static constexpr float kReadyToGrappleTime = 0.625f;  // normalised: 0.5 s

    // `addToController` may declare more parameters and layers (a scene's own poses) before
    // the controller is built.
    static std::shared_ptr<const AnimatorController> Build(
        const std::function<void(AnimatorControllerBuilder&)>& addToController = {});
};

}  // namespace varn
