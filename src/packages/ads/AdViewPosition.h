#pragma once

#include <optional>
#include <string_view>

namespace varn {

// Where a banner or a medium rectangle sits on the screen.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// "TopCenter", "BottomLeft", ...: the journal's name of the position.
const char* AdViewPositionName(AdViewPosition position);
std::optional<AdViewPosition> AdViewPositionFromName(std::string_view name);

}  // namespace varn
