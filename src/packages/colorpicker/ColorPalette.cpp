/*
 * Keeps the last picked colour and passes it to listeners in the order they were added.
 */
#include "packages/colorpicker/ColorPalette.h"

#include "platform/engine/Reflect.h"

namespace varn {

void ColorPalette::Pick(int index) {
    if (index < 0 || index >= static_cast<int>(swatches.size())) return;
    // Stored first, so listeners reading LastPicked see the new colour.
    lastPicked_ = swatches[static_cast<std::size_t>(index)];
    for (const auto& listener : listeners_) listener(lastPicked_);
}

VARN_REGISTER(ColorPalette, Component) {
    type.Property("lastPicked", &ColorPalette::LastPicked);
    type.Operation("Pick", &ColorPalette::Pick);
}

}  // namespace varn
