#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;

// Puts the saved volumes on every audio source of a scene once, when it first runs: the music
// sources at the music volume, every other source at the sound volume, each as a share of
// the volume its scene gave it. The sources a sound manager sets itself are left to it.
class SceneVolumes : public Component {
    VARN_COMPONENT(SceneVolumes)

    std::vector<Ref<AudioSource>> music;
    std::vector<Ref<AudioSource>> managed;

    void OnStart() override;
};

}  // namespace varn
