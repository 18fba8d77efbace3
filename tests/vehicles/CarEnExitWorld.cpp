/*
 * Builds the scene that the car tests run in: a manager with its lists, the screen objects, one
 * hero body per form and a row of cars with seats. The constructor creates the objects between
 * BeginBuild and EndBuild and then takes the start time, so Now and RunUntil count from a finished
 * scene. The car lists in VarnManager are parallel: an index names the same car in each of them,
 * so their entries must be added in step.
 */
#include "CarEnExitWorld.h"

#include <string>

#include "missions/Varn_MissionHandler.h"
#include "packages/car/CarController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "vehicles/Varn_BrakeFuncationality.h"

namespace varn::test {

namespace {
// A single looping state with one bool: there is no transition, so setting the bool changes
// nothing but the parameter itself.
std::shared_ptr<const AnimatorController> Controller(const char* name, const char* boolParameter) {
    return AnimatorControllerBuilder(name).Bool(boolParameter).Layer("Base Layer").State("Idle", 1.0f, true).Build();
}
}  // namespace

CarEnExitWorld::CarEnExitWorld() {
    Prefs::Close();
    Log::Clear();
    Varn_MissionHandler::genericlevel = false;
    engine.BeginBuild();
    SceneObject& manager = Make("World");
    world = &manager.AddComponent<VarnManager>();
    // The manager serves as a holder of references here; its own component stays switched off.
    world->SetEnabled(false);
    world->Audiosource = Ref<AudioSource>(&manager.AddComponent<AudioSource>());
    // Named by index, so a test can tell from the name which entry was played.
    for (int i = 0; i < 10; ++i) world->AudioClip.push_back(AudioClip::Create("clip" + std::to_string(i), 1.0f));
    indicator = &Make("TargetIndicate").AddComponent<OffscreenIndicator>();
    world->TargetIndicate = indicator->Object().Self();
    world->TraficTags = Make("TraficTags").Self();
    engine.CreateObject("Brakes").AddComponent<Varn_BrakeFuncationality>();
    BuildHud();
    BuildHeroes();
    BuildCars();
    engine.EndBuild();
    // Taken last, so that building does not count toward the tested times.
    start_ = Time::GameTimeExact();
}

CarEnExitWorld::~CarEnExitWorld() {
    Varn_MissionHandler::genericlevel = false;
    Prefs::Close();
}

SceneObject& CarEnExitWorld::Make(const char* name, SceneObject* parent, bool active) {
    SceneObject& object = engine.CreateObject(name, parent);
    object.SetActive(active);
    return object;
}

void CarEnExitWorld::BuildHud() {
    world->CarControl = Make("CarControl", nullptr, false).Self();
    world->EnterCamera = Make("EnterCamera", nullptr, false).Self();
    SceneObject& carCamera = Make("CarCamera", nullptr, false);
    world->CarCamera = carCamera.Self();
    SceneObject& carCameraChild = Make("CarCamerachild", &carCamera);
    // The Camera sits on the child, and this component is what the indicator is expected to
    // receive.
    carCameraChild.AddComponent<Camera>();
    world->CarCamerachild = carCameraChild.Self();
    SceneObject& phone = Make("MobileBtn", nullptr, false);
    // Child 0 of the phone. Both start hidden, so a test sees each of them being shown.
    Make("PhoneClosedMark", &phone, false);
    world->MobileBtn = phone.Self();
    world->failUI = Make("failUI", nullptr, false).Self();
    world->fadeimage = Make("fadeimage", nullptr, false).Self();
    world->NewButtons = Make("NewButtons").Self();
}

void CarEnExitWorld::BuildHeroes() {
    for (int form = 0; form < kForms; ++form) {
        const std::string suffix = std::to_string(form);
        // Form 0 alone starts active, so a test for another form sees its body being switched on.
        SceneObject& hero = Make(("Hero" + suffix).c_str(), nullptr, form == 0);
        hero.SetTag("Player");
        hero.GetTransform().SetPosition({0, 0, -10});
        world->HeroModel.push_back(hero.Self());
        SceneObject& rig = Make(("HeroCamera" + suffix).c_str(), nullptr, form == 0);
        // Has to be the rig's first child: tests look for the camera at Child(0).
        Make("Camera", &rig).AddComponent<Camera>();
        world->HeroCamera.push_back(rig.Self());
    }
    // Each body carries its own trigger component with a full set of per-form buttons.
    for (int form = 0; form < kForms; ++form) {
        Varn_TrigerManager& triggers = Hero(form).AddComponent<Varn_TrigerManager>();
        // Needs the complete list, so this loop can run only after the one above has made all the
        // bodies.
        triggers.Player = world->HeroModel;
        std::vector<ObjectRef>* lists[] = {&triggers.CarEnter,   &triggers.BikeEnter,    &triggers.HeliEnter,
                                           &triggers.JetEnter,   &triggers.DinoEnter,    &triggers.TrainEnter,
                                           &triggers.CycleEnter, &triggers.CarSnatchbtn, &triggers.DummyCarEnter};
        // Must match the order and length of lists, since one index walks through both.
        const char* names[] = {"CarEnter",   "BikeEnter",  "HeliEnter",    "JetEnter",     "DinoEnter",
                               "TrainEnter", "CycleEnter", "CarSnatchbtn", "DummyCarEnter"};
        for (std::size_t l = 0; l < std::size(lists); ++l) {
            for (int f = 0; f < kForms; ++f) {
                const std::string name = std::string(names[l]) + std::to_string(form) + "_" + std::to_string(f);
                lists[l]->push_back(Make(name.c_str(), nullptr, false).Self());
            }
        }
    }
}

void CarEnExitWorld::BuildCars() {
    // One figure per form, shared by all the seats, as is the driver below. A change made through
    // one seat shows through the others.
    std::vector<ObjectRef> figures;
    for (int form = 0; form < kForms; ++form) {
        SceneObject& figure = Make(("SeatedHero" + std::to_string(form)).c_str(), nullptr, false);
        figure.AddComponent<Animator>().SetController(Controller("Seated", "isEnter"));
        AudioSource& sound = figure.AddComponent<AudioSource>();
        sound.clip = AudioClip::Create("door", 2.0f);
        figures.push_back(figure.Self());
    }
    SceneObject& thrownOut = Make("TrafficDriver", nullptr, false);
    driver = thrownOut.Self();

    for (int i = 0; i < kCars; ++i) {
        const std::string suffix = std::to_string(i);
        SceneObject& car = Make(("Car" + suffix).c_str());
        // Cars stand 20 apart and turn 30 degrees more each time: car 3 is at x = 60, facing 90
        // degrees. The differences show which car a position or heading was copied from.
        car.GetTransform().SetPosition({20.0f * static_cast<float>(i), 0, 0});
        car.GetTransform().SetRotation(Quat::Euler(0, 30.0f * static_cast<float>(i), 0));
        Rigidbody& body = car.AddComponent<Rigidbody>();
        body.isKinematic = true;
        // Without gravity a car does not fall when it is made non-kinematic.
        body.useGravity = false;
        CarController& controller = car.AddComponent<CarController>();
        controller.useInput = false;
        controller.SetEnabled(false);
        car.AddComponent<Animator>().SetController(Controller("Car", "dooropen"));
        // Six fillers take child indices 0 to 5, so that DriverSeat becomes child 6, where the
        // tests look for it.
        for (int child = 0; child < 6; ++child) Make(("part" + std::to_string(child)).c_str(), &car);
        SceneObject& seatPose = Make("DriverSeat", &car);
        seatPose.GetTransform().SetLocalPosition({-0.4f, 0.8f, 0.2f});
        SceneObject& seatObject = Make("Seat", &car);
        seatObject.AddComponent<BoxCollider>().SetEnabled(false);
        Varn_CarEnExit& seat = seatObject.AddComponent<Varn_CarEnExit>();
        seat.player = figures;
        seat.driver = driver;
        seats.push_back(&seat);
        world->CarModel.push_back(car.Self());
        world->CarEnterModel.push_back(seatObject.Self());

        SceneObject& parked = Make(("Dummy" + suffix).c_str(), nullptr, false);
        parked.AddComponent<Rigidbody>().isKinematic = true;
        world->DummyCarModel.push_back(parked.Self());
        SceneObject& door = Make(("LeftDoor" + suffix).c_str(), &car);
        door.AddComponent<SphereCollider>().SetEnabled(false);
        world->LeftDoorModel.push_back(door.Self());
        world->RightDoorModel.push_back(Make(("RightDoor" + suffix).c_str(), &car).Self());
        SceneObject& entry = Make(("EnterPoint" + suffix).c_str());
        // Offset in world axes and not turned with the car: car 2 at x = 40 has its entry point at
        // (38, 0, 1).
        entry.GetTransform().SetPosition({20.0f * static_cast<float>(i) - 2.0f, 0, 1});
        entry.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
        world->EnterPoint.push_back(entry.Self());
        world->EnterCamPos.push_back(Make(("EnterCamPos" + suffix).c_str()).Self());
        world->CarShoot.push_back(Make(("CarShoot" + suffix).c_str(), nullptr, false).Self());
    }
}

Varn_CarEnExit& CarEnExitWorld::Seat(int i) const {
    return *seats[static_cast<std::size_t>(i)];
}

float CarEnExitWorld::Now() const {
    return static_cast<float>(Time::GameTimeExact() - start_);
}

// Takes a point on the clock, not a duration. The half frame of slack keeps rounding from adding
// or dropping a step: the run ends within half a frame of the given time, and a time already
// passed steps nothing.
void CarEnExitWorld::RunUntil(float seconds) {
    while (Now() + kFrame * 0.5f < seconds) engine.Step(kFrame);
}

}  // namespace varn::test
