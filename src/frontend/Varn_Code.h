#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace varn {

// One cheat code of the phone's dial pad: the digits to dial (compared as text, so leading
// zeros count) and the kind of vehicle it delivers: "Car", "Bike", "Jet", "Heli", "Dino" or
// "Cycle".
class Varn_Code : public Component {
    VARN_COMPONENT(Varn_Code)

    std::string cheatcodenum;
    std::string category;
};

}  // namespace varn
