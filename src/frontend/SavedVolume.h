#pragma once

namespace varn {
namespace keys {
struct FloatKey;
}

// A saved volume as it may be applied to an audio source: within 0..1. A damaged store (a
// value outside the range, or not a number) logs an error naming the key; the value is
// clamped, and a value that is not a number plays at full volume.
float SavedVolume(const keys::FloatKey& key);

}  // namespace varn
