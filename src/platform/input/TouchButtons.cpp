/*
 * Answers each query by looking the name up in the current InputState at the time of the call;
 * nothing is cached here, and a null lookup reads as false.
 */
#include "platform/input/TouchButtons.h"

#include "platform/input/InputState.h"

namespace varn {

bool TouchButtons::Get(std::string_view name) {
    const ButtonState* state = InputState::Current().TouchButton(name);
    return state != nullptr && state->Held();
}

bool TouchButtons::GetDown(std::string_view name) {
    const ButtonState* state = InputState::Current().TouchButton(name);
    return state != nullptr && state->Down();
}

bool TouchButtons::GetUp(std::string_view name) {
    const ButtonState* state = InputState::Current().TouchButton(name);
    return state != nullptr && state->Up();
}

}  // namespace varn
