#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;
class Text;

// The vehicles of the open world with their cameras, controls and entry points: every car,
// bike, aircraft, bicycle and the dinosaur exists in the scene from the start, and the world
// manager, the seat and trigger components and the mission flow move, switch and hand them
// over. Lists are indexed by the saved indices ("Car", "Bike", "Heli", "Cycle"). The world
// manager carries them under these reflected names (WorldRig).
class VehicleRig {
public:
    // ---- cars (per car, by "Car") ----
    std::vector<ObjectRef> CarModel;
    std::vector<ObjectRef> CarEnterModel;
    std::vector<ObjectRef> DummyCarModel;
    std::vector<ObjectRef> LeftDoorModel;
    std::vector<ObjectRef> RightDoorModel;
    std::vector<ObjectRef> EnterCamPos;
    std::vector<ObjectRef> EnterPoint;
    std::vector<ObjectRef> CarShoot;
    ObjectRef EnterCamera;
    ObjectRef CarCamera;
    ObjectRef CarCamerachild;
    ObjectRef CarControl;
    // The traffic car being taken over; its first child's name says which car it is.
    ObjectRef carname;
    ObjectRef carexit;
    ObjectRef DoorLockBtn;

    // ---- bikes (per bike, by "Bike") ----
    std::vector<ObjectRef> BikeModel;
    std::vector<ObjectRef> BikeModelOrg;
    // Wheel animators, two per bike: 0 and 1 for bike 0, 2 and 3 for bike 1.
    std::vector<ObjectRef> BikeTire;
    ObjectRef BikeCamera;
    ObjectRef BikeCameraChild;
    ObjectRef BikeControl;
    std::vector<ObjectRef> BikeShoot;
    Ref<Text> bikespeed;

    // ---- aircraft ----
    ObjectRef JetModel;
    ObjectRef JetHero;
    ObjectRef JetControl;
    ObjectRef JetControlbtn;
    ObjectRef JetCamera;
    // The jet's marker, hidden while it is flown or called, and the camera of JetCamera; by
    // default the first child of JetModel and of JetCamera.
    ObjectRef JetMarker;
    ObjectRef JetCameraChild;
    std::vector<ObjectRef> HeliModel;
    ObjectRef HeliControl;
    ObjectRef HeliControlbtn;
    std::vector<ObjectRef> HeliFireBtn;
    ObjectRef HeliCamera;
    // Each helicopter's marker, hidden while it is flown, and the camera of HeliCamera; by
    // default the first child of the HeliModel entry and of HeliCamera.
    std::vector<ObjectRef> HeliMarker;
    ObjectRef HeliCameraChild;
    Ref<AudioSource> Helioff;
    ObjectRef HeliDamageParticlePos;
    ObjectRef JetDamageParticlePos;

    // ---- bicycle and dinosaur ----
    std::vector<ObjectRef> CycleModel;
    std::vector<ObjectRef> Cycledummy;
    ObjectRef CycleCamera;
    ObjectRef CycleControl;
    ObjectRef DinoHub;
    ObjectRef DinoModel;
    ObjectRef DinoHero;
    ObjectRef DinoCamera1;

protected:
    ~VehicleRig() = default;
};

}  // namespace varn
