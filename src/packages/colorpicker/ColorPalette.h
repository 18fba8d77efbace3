#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace varn {

// The colour picker stand-in: a palette of swatches; picking one calls the listeners back with
// its colour. The swatch buttons call `Pick` with their index.
class ColorPalette : public Component {
    VARN_COMPONENT(ColorPalette)

    std::vector<Color> swatches;

    void AddListener(std::function<void(Color)> listener) { listeners_.push_back(std::move(listener)); }
    // An index past the palette is ignored.
    void Pick(int index);
    Color LastPicked() const { return lastPicked_; }

private:
    std::vector<std::function<void(Color)>> listeners_;
    Color lastPicked_ = Color::White();
};

}  // namespace varn
