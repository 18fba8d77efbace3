/*
 * Brings the saved volumes to the scene's audio sources whenever the component is enabled. The
 * first-run defaults are written before anything is read, then the stored values are logged and
 * each one goes through SavedVolume to its source.
 */
#include "frontend/SoundManager.h"

#include <charconv>
#include <string>

#include "frontend/SavedVolume.h"
#include "keys/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace varn {
namespace {

// The shortest decimal form that reads back as the same float ("1", "0.5").
std::string Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return std::string(buffer, result.ptr);
}

void Apply(const Ref<AudioSource>& source, const keys::FloatKey& key) {
    // Read before the source is checked, so a damaged key is logged even if the scene lacks that
    // source.
    const float volume = SavedVolume(key);
    if (AudioSource* audio = source.Get()) audio->volume = volume;
}

}  // namespace

void SoundManager::OnEnable() {
    // Firsttime guards the defaults: once it is nonzero, volumes chosen later are never
    // overwritten here.
    if (keys::Read(keys::Firsttime) == 0) {
        keys::Write(keys::Firsttime, 1);
        keys::Write(keys::bgvolume, 1.0f);
        keys::Write(keys::clickvolume, 1.0f);
        keys::Write(keys::effectvolume, 1.0f);
    }
    // Logs the values as stored, before SavedVolume replaces any that are out of range.
    Log::Info("Volume::" + Shortest(keys::Read(keys::bgvolume)) + "::Sound::" + Shortest(keys::Read(keys::clickvolume)) +
              "::EffectSound::" + Shortest(keys::Read(keys::effectvolume)));
    Apply(Volume, keys::bgvolume);
    Apply(Sound, keys::clickvolume);
    Apply(effectSound, keys::effectvolume);
}

VARN_REGISTER(SoundManager, Component) {
    type.Field("Volume", &SoundManager::Volume);
    type.Field("Sound", &SoundManager::Sound);
    type.Field("effectSound", &SoundManager::effectSound);
}

}  // namespace varn
