#pragma once

#include <string_view>
#include <vector>

#include "missions/EnterButtons.h"
#include "packages/character/ParachuteOpeningSchedule.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Animator;
class Collider;
class SceneObject;

// The open world's trigger volumes on the hero's bodies, the jet, the dinosaur, the train, the
// bicycle, the gates and the barriers. Depending on this object's tag and the touching one's,
// it shows the enter button of a nearby vehicle (and remembers which one in the saved "Car",
// "Bike" or "Heli"), the take-over button at a traffic car, the buy panel of a property, and
// opens gates and barriers as vehicles or the hero pass. Every rule is checked on each contact
// in the order of its table, independently of the others.
//
// On the hero it also opens the parachute 1.5 s into a fall from more than 5 units, keeps the
// ground controls down to their first entries while the parachute is in use, and brings them
// back when asked after the glide (boolon).
//
// Button lists hold one button per hero form; "show" activates the entry of the current form
// ("MyPlayer"), "hide" deactivates it. A saved form outside a list is logged and that list left
// as it was.
class Varn_TrigerManager : public Component, public EnterButtons {
    VARN_COMPONENT(Varn_TrigerManager)

    // The trigger component created last.
    static Ref<Varn_TrigerManager> instance;

    std::vector<ObjectRef> Player;
    std::vector<ObjectRef> CarEnter;
    std::vector<ObjectRef> BikeEnter;
    std::vector<ObjectRef> HeliEnter;
    std::vector<ObjectRef> JetEnter;
    std::vector<ObjectRef> DinoEnter;
    std::vector<ObjectRef> TrainEnter;
    std::vector<ObjectRef> CycleEnter;
    std::vector<ObjectRef> CarSnatchbtn;
    std::vector<ObjectRef> DummyCarEnter;

    const std::vector<ObjectRef>& Buttons(Kind kind) const override;
    // The traffic car touched last for a take-over.
    ObjectRef carname;
    // The gate's wings (states "DoorOn_1"/"DoorOn_2" open, "DoorOff_1"/"DoorOff_2" closed) and
    // the barrier arm (bool "barrier").
    Ref<Animator> Door1;
    Ref<Animator> Door2;
    Ref<Animator> Barrier;
    bool parachuteon = false;

    // 2 s later, the special car (the manager's seventh car) takes over from the hero's body.
    void booldrive();
    // Asks the next frame to bring the ground controls back once the parachute is gone.
    void boolon();

    // Timed steps, reached by name from the component's delayed calls.
    void drivecar();
    void parachutedelay();

    void OnCreate() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // A rule of the tables: when this object carries `self` and the touching one `other`.
    struct Rule {
        std::string_view self;
        std::string_view other;
        void (Varn_TrigerManager::*apply)(SceneObject& other);
    };

private:
    // Gliding under the parachute at the last update.
    bool glided_ = false;
    static const Rule kEnterRules[];
    static const Rule kStayRules[];
    static const Rule kExitRules[];

    void ApplyRules(const Rule* rules, std::size_t count, SceneObject& other);

    // entering
    void EnterDummyCar(SceneObject& other);
    void EnterCarPoint(SceneObject& other);
    void EnterBike(SceneObject& other);
    void EnterHeli(SceneObject& other);
    void OpenGateWithSound(SceneObject& other);
    void RaiseBarrierWithSound(SceneObject& other);
    void EnterCarSnatch(SceneObject& other);
    // entering and staying
    void ShowCarEnter(SceneObject& other);
    void ShowBikeEnter(SceneObject& other);
    void ShowHeliEnter(SceneObject& other);
    void ShowJetEnter(SceneObject& other);
    void ShowDinoEnter(SceneObject& other);
    void ShowTrainEnter(SceneObject& other);
    void ShowCycleEnter(SceneObject& other);
    void OpenGate(SceneObject& other);
    void RaiseBarrier(SceneObject& other);
    void HousePanel(SceneObject& other);
    void BedRoomPanel(SceneObject& other);
    void TvLaunchPanel(SceneObject& other);
    void BathRoomPanel(SceneObject& other);
    void ShowGymPanel(SceneObject& other);
    void ShowShowRoomPanel(SceneObject& other);
    void ShowCarSnatch(SceneObject& other);
    // leaving
    void HideCarEnter(SceneObject& other);
    void HideBikeEnter(SceneObject& other);
    void HideHeliEnter(SceneObject& other);
    void HideJetEnter(SceneObject& other);
    void HideDinoEnter(SceneObject& other);
    void HideTrainEnter(SceneObject& other);
    void HideCycleEnter(SceneObject& other);
    void CloseGateForCar(SceneObject& other);
    void CloseGateForPlayer(SceneObject& other);
    void LowerBarrier(SceneObject& other);
    void HideHousePanel(SceneObject& other);
    void HideBedRoomPanel(SceneObject& other);
    void HideTvLaunchPanel(SceneObject& other);
    void HideBathRoomPanel(SceneObject& other);
    void HideGymPanel(SceneObject& other);
    void HideShowRoomPanel(SceneObject& other);
    void HideCarSnatch(SceneObject& other);

    void Show(const std::vector<ObjectRef>& list, const char* listName, bool shown);
    void PlayGate(const char* wing1, const char* wing2);
    void SetBarrier(bool raised);

    // parachute
    SceneObject* CurrentBody() const;
    bool Falling(SceneObject& body) const;
    void KeepGlideControls();
    void RestoreGroundControls();

    mutable int reportedForm_ = -1;
    // Openings asked on every frame of a fall, due 1.5 s after each ask.
    ParachuteOpeningSchedule openings_{1.5f};
};

}  // namespace varn
