#pragma once

#include "packages/character/LadderAction.h"

namespace varn {

// The hero's ladder climbing: the enter input only while the hero is free to act (and,
// with useOnlyOnGrounded, standing on the ground), and mounting a gvTriggerLadderAction
// whose entry point is not static moves that point to the hero's height first.
class gvLadderAction : public LadderAction {
    VARN_COMPONENT(gvLadderAction)

    bool useOnlyOnGrounded = false;

    void EnterLadderInput() override;
    void TriggerEnterLadder() override;
};

}  // namespace varn
