#pragma once

#include <cstdint>

namespace varn {

// Whether the layer's bit is set in mask. Layers outside 0..31 have no bit, so no mask
// contains them.
inline bool LayerMaskContains(int mask, int layer) {
    if (layer < 0 || layer > 31) return false;
    const std::uint32_t bits = static_cast<std::uint32_t>(mask);
    return bits == (bits | (1u << layer));
}

}  // namespace varn
