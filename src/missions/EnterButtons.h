#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace varn {

// The per-form buttons that offer getting into a car, a helicopter or the jet; the vehicles'
// trigger component owns them. A mission that wrecks or takes the vehicle hides the button
// of the current form.
class EnterButtons {
public:
    enum class Kind { Car, Heli, Jet };

    // The buttons of the live trigger component, or null while there is none.
    static EnterButtons* Current();

    virtual const std::vector<ObjectRef>& Buttons(Kind kind) const = 0;

protected:
    ~EnterButtons() = default;
};

}  // namespace varn
