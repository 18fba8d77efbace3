#pragma once

namespace varn {

// Implemented by components that pose an animator's IK goals. After every animator has
// advanced for the frame, each active and enabled component on the animator's own
// object that implements this interface is called once per controller layer that has
// its IK pass on, in component order, layer by layer.
class AnimatorIKReceiver {
public:
    virtual void OnAnimatorIK(int layer) = 0;

protected:
    ~AnimatorIKReceiver() = default;
};

}  // namespace varn
