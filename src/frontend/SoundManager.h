#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;

// Applies the saved music, click and effect volumes to a scene's three audio sources, writing
// the first-run volumes when nothing set them yet.
class SoundManager : public Component {
    VARN_COMPONENT(SoundManager)

    Ref<AudioSource> Volume;
    Ref<AudioSource> Sound;
    Ref<AudioSource> effectSound;

    void OnEnable() override;
};

}  // namespace varn
