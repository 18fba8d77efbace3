#pragma once

#include <vector>

#include "packages/character/CharacterEvent.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace varn {

// A state behaviour that follows which state tags are playing ("CustomAction", "Roll",
// "Attack", ...) and tells its listeners when one starts or stops. Attach it to the
// sub-state-machine that holds the character's states; the animator layer of the
// character chain finds it on its animator and listens to it each time it becomes active
// (the animator makes a fresh tracker whenever its controller is assigned).
class AnimatorStateTracker : public StateMachineBehaviour {
public:
    AnimatorStateTracker();

    // (tag hash, entered): raised when a tagged state is entered or exited.
    CharacterEvent<int, bool> onTagChanged;

    bool HasTag(int tagHash) const;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;

private:
    std::vector<int> activeTags_;
};

}  // namespace varn
