#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace varn {

// What a surface is made of, for objects whose tag is taken by a rule (a car is "Cars",
// "EnterPoint" or "carsnatch"): a round striking it or anything below it plays the effect of
// that material. Objects with a free tag say "Metal" with their tag instead.
class ImpactSurface : public Component {
    VARN_COMPONENT(ImpactSurface)

    static constexpr const char* kMetal = "Metal";

    std::string material = kMetal;
};

}  // namespace varn
