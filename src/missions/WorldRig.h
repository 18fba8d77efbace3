#pragma once

#include "missions/HeroForms.h"
#include "missions/MissionStage.h"
#include "missions/VehicleRig.h"

namespace varn {

class SceneObject;

// What the open world's manager holds and does that the missions and the vehicles drive: the
// hero forms, the vehicles and the mission stage, and the few operations below. The world
// manager implements it and keeps every field and operation reflected under its own type
// name, so scenes and scenarios still write `VarnManager.CarModel`; the lower folders find the
// live one by that type name (as the mission briefing is found) and do not stand on the
// world folder.
class WorldRig : public HeroForms, public VehicleRig, public MissionStage {
public:
    // The rig of the live world manager, or null while no open world is loaded.
    static WorldRig* Current();

    // Plays entry i of the manager's clips on its audio source.
    virtual void AudioPlay(int i) = 0;
    // Shows the purse's two currencies on the HUD's money labels.
    virtual void DollarAdd() = 0;
    // Has the car camera follow the car of the saved "Car".
    virtual void CarCameraAssign() = 0;
    virtual void HeliEnter() = 0;
    virtual void HeliExit() = 0;
    // Fades out of a running mission the hero walks away from and cleans it up.
    virtual void LeaveMission() = 0;
    // Brings the HUD phone button and its first child back.
    virtual void PhoneButtonBack() = 0;
    // Moves the traffic anchor onto the body or vehicle and parents it under it.
    virtual void ReanchorTraffic(SceneObject& target) = 0;
    // Moves a vehicle left in the street to the nearest spot that fits (open ground, clear of
    // other bodies and the railway); `replacing` is no obstacle.
    virtual void StepAside(SceneObject& vehicle, const SceneObject* replacing) = 0;

protected:
    ~WorldRig() = default;
};

}  // namespace varn
