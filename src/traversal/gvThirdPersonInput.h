#pragma once

#include "packages/character/ThirdPersonInput.h"

namespace varn {

// The input layer of the hero: a multi-jump on the hero takes every jump over (the package's
// jump input is skipped while the controller knows one), and the basic-input lock that
// abilities ask for is ignored, since they lock the controller's movement themselves.
class gvThirdPersonInput : public ThirdPersonInput {
    VARN_COMPONENT(gvThirdPersonInput)

    void SetLockBasicInput(bool value) override;
    void JumpInput() override;
    bool RollConditions() const override;

    // Whether the hero's controller found a multi-jump on its object.
    bool HasMultiJump() const;
};

}  // namespace varn
