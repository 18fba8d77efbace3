#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Text;

// What the hero selection's shown skin costs, in the currencies it is sold for, and whether
// the purses cover it; an owned skin says so. Written again only when the skin, the form, the
// purses or the ownership change.
class HeroSelectionPriceTag : public Component {
    VARN_COMPONENT(HeroSelectionPriceTag)

    Ref<Text> label;

    void Update() override;

    // The tag's words for a skin of these prices, owned or not, with these purses.
    static std::string Describe(bool owned, int dimondPrice, int goldPrice, int dimond, int gold);

private:
    int shown_[5] = {-1, -1, -1, -1, -1};
};

}  // namespace varn
