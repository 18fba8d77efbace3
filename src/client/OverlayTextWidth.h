#pragma once

#include <string_view>

namespace varn {

// The width in pixels of a text in the client's overlay font, as ImGui measures it when the
// client draws, but without a window: the font is rasterised once on the processor. A run
// without a window lays chips out with it exactly as the client does on screen.
class OverlayTextWidth {
public:
    static float Measure(std::string_view text);
};

}  // namespace varn
