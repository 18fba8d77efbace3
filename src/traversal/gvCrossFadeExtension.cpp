/*
 * Unpacks a gvCrossFadeData into the animator's two cross-fade calls. The argument order differs
 * from the struct's: duration comes before layer, and offset last.
 */
#include "traversal/gvCrossFadeExtension.h"

#include "platform/animation/Animator.h"

namespace varn {

void gvCrossFadeExtension::CrossFade(Animator& animator, const gvCrossFadeData& data) {
    animator.CrossFade(data.stateName, data.transitionDuration, data.layer, data.timeOffset);
}

void gvCrossFadeExtension::CrossFadeInFixedTime(Animator& animator, const gvCrossFadeData& data) {
    animator.CrossFadeInFixedTime(data.stateName, data.transitionDuration, data.layer, data.timeOffset);
}

}  // namespace varn
