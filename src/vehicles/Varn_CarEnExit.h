#pragma once

#include <vector>

#include "missions/CarSeat.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace varn {

class SceneObject;
class WorldRig;

// The seat of a drivable car. It stages getting in and out: a seated figure of the current
// hero form walks from the car's entry point, climbs in and takes the wheel before the player
// gets the driving camera and controls (5.01 s in all); leaving plays it backwards and puts the
// hero's body back on the street beside the car, with the parked copy of the car standing
// where the driven one stopped (5.6 s, or 9.6 s when leaving fails a running mission). Taking
// over a traffic car also shows its driver being thrown out.
//
// The car ("Car") and the hero form ("MyPlayer") are read from the saved progress afresh at
// every step. A saved index outside the lists is logged: when it is found as a sequence starts,
// the sequence does nothing at all; found at a later step, that step changes nothing.
class Varn_CarEnExit : public Component, public CarSeat {
    VARN_COMPONENT(Varn_CarEnExit)

    // The seat created last: where the thrown-out driver of a taken-over car is shown.
    static Ref<Varn_CarEnExit> ins;

    // The traffic car's driver figure.
    ObjectRef driver;
    // The seated figure of each hero form; its animator's bool "isEnter" climbs in (true) or
    // out (false), its audio source is the door and exit sound.
    std::vector<ObjectRef> player;
    // Where the seated figure takes the wheel; a scene that leaves it empty has it as the
    // car's seventh child.
    ObjectRef DriverSeat;

    void EnterSeat() override;
    const std::vector<ObjectRef>& SeatedFigures() const override { return player; }
    void Exitseat();
    void carsnatchdriver();

    // Timed steps, reached by name from the seat's delayed calls.
    void off();
    void CarOff();

    void OnCreate() override;

private:
    Sequence EnterSequence();
    Sequence ExitSequence();
    Sequence ThrowOutDriver();

    // The saved car and form fit the lists; logged when they do not.
    bool SavedIndicesFit();
    void SeatFigureAtEntryPoint(WorldRig& world, int car, int form);
    void MoveFigureToDriverSeat(WorldRig& world, int car, int form);
    void HandOverToPlayer(WorldRig& world, int car);
    void StartClimbOut(WorldRig& world, int car, int form);
    void PutHeroBack(WorldRig& world, int car, int form);
    void HideCarEnterButton(WorldRig& world, int form);
    SceneObject* Figure(int form);
    static SceneObject* DriverSeatOf(WorldRig& world, int car, SceneObject& model);
};

}  // namespace varn
