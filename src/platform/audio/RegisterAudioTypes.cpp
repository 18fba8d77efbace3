/*
 * Runs the engine's type registration first, then asks for the audio source's type.
 */
#include "platform/audio/RegisterAudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisterEngineTypes.h"

namespace varn {

void RegisterAudioTypes() {
    RegisterEngineTypes();
    AudioSource::StaticType();
}

}  // namespace varn
