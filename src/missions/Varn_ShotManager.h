#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Animator;
class AudioSource;
class SceneObject;

// A hit handler by hit points: each shot takes 4 from a vehicle, the helicopter or the jet
// (smoke at 48, explosion and wreck at 0) and the gun's maximum damage from an enemy or a
// pedestrian, who leaves remains and a cash pickup at 0. Scene events may bind CheckDamage.
class Varn_ShotManager : public Component {
    VARN_COMPONENT(Varn_ShotManager)

    static constexpr int kVehicleHit = 4;
    static constexpr int kSmokeHealth = 48;
    static constexpr int kRepairedHealth = 100;
    static constexpr int kDeathSound = 9;

    static Ref<Varn_ShotManager> instance;

    Ref<AudioSource> source;
    std::vector<AudioClipRef> clip;
    Ref<Animator> Door1;
    Ref<Animator> Door2;
    ObjectRef hero;

    void OnEnable() override;

    void CheckDamage(SceneObject* statement);
    void ondrivercar();
    void peopleon();

private:
    void HitCar(SceneObject& target, int effectChild, bool atOrBelowZero);
    void HitAircraft(SceneObject* aircraft, const ObjectRef& effectPose, bool heli);
    void HitPerson(SceneObject& target, bool reappears);
    void EndDestruction(int which);
    SceneObject* Effect(int index, SceneObject* pose);

    ObjectRef smoke_;
    ObjectRef Expolision_;
    ObjectRef burnt_;
    ObjectRef drivercar_;
    ObjectRef people_;
};

}  // namespace varn
