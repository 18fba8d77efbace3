/*
 * Reads a volume key and makes the result fit for an audio source, logging whenever the stored
 * value had to be replaced.
 */
#include "frontend/SavedVolume.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "keys/PrefKeys.h"
#include "platform/engine/Log.h"

namespace varn {

float SavedVolume(const keys::FloatKey& key) {
    const float value = keys::Read(key);
    // Must come before the range test: NaN fails both comparisons there and would be returned
    // unchanged.
    if (std::isnan(value)) {
        Log::Error(std::string("saved volume \"") + key.name + "\" is not a number; playing at full volume");
        return 1.0f;
    }
    if (value < 0.0f || value > 1.0f) {
        Log::Error(std::string("saved volume \"") + key.name + "\" = " + std::to_string(value) +
                   " is outside 0..1; clamped");
        // For example, a stored 1.5 plays at 1 and a stored -0.2 at 0; the store itself is not
        // corrected.
        return std::clamp(value, 0.0f, 1.0f);
    }
    return value;
}

}  // namespace varn
