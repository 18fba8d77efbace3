#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;

// Holds what the open world uses of a driving or flying mission: whether one runs, whether the
// speed challenge's timer runs, and the running mission's music and speed panel.
class Varn_MissionHandler : public Component {
    VARN_COMPONENT(Varn_MissionHandler)

    // The mission controller activated last.
    static Ref<Varn_MissionHandler> Instance;
    // True while a driving or flying mission runs: leaving its vehicle fails it.
    static bool genericlevel;
    // True while the speed challenge's timer runs.
    static bool boolspeed;

    Ref<AudioSource> source;
    ObjectRef SpeedMission;

    void OnEnable() override;

    // The class-level flags as fields of every handler, so scenes and scenarios can read and
    // set them.
    bool GenericLevel() const { return genericlevel; }
    void SetGenericLevel(bool value) { genericlevel = value; }
    bool BoolSpeed() const { return boolspeed; }
    void SetBoolSpeed(bool value) { boolspeed = value; }
};

}  // namespace varn
