/*
 * Keeps the tags of states that were entered and not yet exited. OnStateEnter and OnStateExit
 * change the list first and raise onTagChanged afterwards, so a listener that calls HasTag sees
 * the updated list.
 */
#include "packages/character/AnimatorStateTracker.h"

#include <algorithm>

#include "platform/animation/AnimatorTypes.h"

namespace varn {

namespace {
// States without a tag carry the hash of the empty name.
constexpr int kUntagged = AnimatorHash("");
}  // namespace

AnimatorStateTracker::AnimatorStateTracker() {
    activeTags_.reserve(8);
}

bool AnimatorStateTracker::HasTag(int tagHash) const {
    return std::find(activeTags_.begin(), activeTags_.end(), tagHash) != activeTags_.end();
}

void AnimatorStateTracker::OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
    if (state.tagHash == kUntagged) return;
    // A tag is stored once per entered state: with two "Roll" states entered and one exited, one
    // entry remains and HasTag is still true.
    activeTags_.push_back(state.tagHash);
    onTagChanged.Invoke(state.tagHash, true);
}

void AnimatorStateTracker::OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
    if (state.tagHash == kUntagged) return;
    const auto found = std::find(activeTags_.begin(), activeTags_.end(), state.tagHash);
    if (found == activeTags_.end()) return;
    activeTags_.erase(found);
    onTagChanged.Invoke(state.tagHash, false);
}

}  // namespace varn
