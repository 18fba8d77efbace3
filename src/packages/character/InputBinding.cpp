/*
 * Combines a keyboard key and a touch button into one input state, asking the platform only for
 * sources that have a name.
 */
#include "packages/character/InputBinding.h"

#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"

namespace varn {

bool InputBinding::GetButton() const {
    if (!enabled) return false;
    return (!keyboard.empty() && Input::GetKey(keyboard)) || (!touch.empty() && TouchButtons::Get(touch));
}

bool InputBinding::GetButtonDown() const {
    if (!enabled) return false;
    return (!keyboard.empty() && Input::GetKeyDown(keyboard)) || (!touch.empty() && TouchButtons::GetDown(touch));
}

// Either source is enough: releasing the key can report true while a held touch button keeps
// GetButton true.
bool InputBinding::GetButtonUp() const {
    if (!enabled) return false;
    return (!keyboard.empty() && Input::GetKeyUp(keyboard)) || (!touch.empty() && TouchButtons::GetUp(touch));
}

}  // namespace varn
