/*
 * Calls the contact callbacks of Varn_TrigerManager and checks which buttons and panels they show,
 * which saved indexes they write and what they log. The fixture saves a form and starting vehicle
 * indexes; On() retags the hero body and returns its trigger component, while Volume() makes the
 * collider on the other side. Tables feed the parameterised tests for vehicles and properties, and
 * gates, the special car and a walk through real physics have tests of their own. Button and panel
 * checks follow a direct callback at once, but door states are read after a frame step and the
 * special car needs two seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "CarEnExitWorld.h"
#include "frontend/Varn_AssetsManager.h"
#include "keys/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"

namespace varn::test {
namespace {

constexpr int kNone = -99;

// One body (tag "Player", form 2) and one touching volume per case; the contact callbacks are
// called the way the physics service calls them.
class TriggerRules : public CarEnExitWorld {
protected:
    TriggerRules() {
        keys::Write(keys::MyPlayer, kForm);
        // These starting indexes make an untouched key visible: a called "DummyMustang" must leave
        // Car at 5, and an unknown bike must leave Bike at 1.
        keys::Write(keys::Car, 5);
        keys::Write(keys::Bike, 1);
        keys::Write(keys::Heli, 1);
        SceneObject& assets = engine.CreateObject("Assets");
        Varn_AssetsManager& panels = assets.AddComponent<Varn_AssetsManager>();
        // The pointers to members let one loop give these six fields a panel of their own, hidden
        // so that a later show can be noticed.
        for (auto member : {&Varn_AssetsManager::HouseBuyStatement, &Varn_AssetsManager::BedRoomState,
                            &Varn_AssetsManager::TvLaunchState, &Varn_AssetsManager::BathRoomState,
                            &Varn_AssetsManager::GymState, &Varn_AssetsManager::ShowRoomState}) {
            SceneObject& panel = engine.CreateObject("panel");
            panel.SetActive(false);
            panels.*member = panel.Self();
        }
        // PropertyRuleTest reaches the panels through Varn_AssetsManager::ins, which must be set
        // by the time a test body runs.
        engine.Step(kFrame);
    }
    // The rules look at the tag of the object that carries the component, so a case picks its side
    // of the contact by retagging form 2's body.
    Varn_TrigerManager& On(const char* tag) {
        SceneObject& body = Hero(kForm);
        body.SetTag(tag);
        return Triggers(kForm);
    }
    // Makes a new object on each call. A test that needs enter, stay and exit for the same volume
    // must keep the returned reference.
    Collider& Volume(const char* tag, const char* name) {
        SceneObject& object = engine.CreateObject(name);
        object.SetTag(tag);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.isTrigger = true;
        return box;
    }
    bool Shown(const Varn_TrigerManager& triggers, const char* list) const {
        // The name must be that of a field holding a vector of ObjectRef. The value stays in a
        // local because the reference below points into it.
        const Value value = Varn_TrigerManager::StaticType().FindField(list)->get(triggers);
        const auto& objects = std::get<std::vector<ObjectRef>>(value);
        return objects[kForm]->ActiveSelf();
    }
    // Covers the nine lists in kLists, so a test can show that no button other than the expected
    // ones came on. A new button list must be added there to be counted.
    int ShownCount(const Varn_TrigerManager& triggers) const {
        int count = 0;
        for (const char* list : kLists) count += Shown(triggers, list) ? 1 : 0;
        return count;
    }
    // Serves both as the saved form and as the index into the button lists, so those lists need at
    // least three entries.
    static constexpr int kForm = 2;
    static constexpr const char* kLists[] = {"CarEnter",   "BikeEnter",  "HeliEnter",    "JetEnter",     "DinoEnter",
                                             "TrainEnter", "CycleEnter", "CarSnatchbtn", "DummyCarEnter"};
};

// One contact: the component's object has the tag in self, and the touched volume has the tag in
// other and the object name in otherName.
struct EnterCase {
    // Becomes part of the test's name, so it must be unique within the table and use only letters,
    // digits and underscores.
    const char* name;
    const char* self;
    const char* other;
    const char* otherName;
    std::vector<const char*> shown;
    const char* key;  // the saved index the name sets (null: none)
    int value;        // its value afterwards
    const char* log;  // a line written (null: none looked for)
};

class EnterRuleTest : public TriggerRules, public ::testing::WithParamInterface<EnterCase> {};

// The loop proves that the listed buttons are shown and the count proves that no others are. A
// list named twice in a row would therefore fail the count.
TEST_P(EnterRuleTest, ShowsTheButtonsAndRemembersTheVehicle) {
    const EnterCase& c = GetParam();
    Varn_TrigerManager& triggers = On(c.self);
    triggers.OnTriggerEnter(Volume(c.other, c.otherName));
    for (const char* list : c.shown) EXPECT_TRUE(Shown(triggers, list)) << list;
    EXPECT_EQ(ShownCount(triggers), static_cast<int>(c.shown.size()));
    if (c.key != nullptr) {
        // Read by raw string instead of through keys, so the table also pins the stored names
        // "Car", "Bike" and "Heli".
        EXPECT_EQ(Prefs::GetInt(c.key), c.value);
    }
    if (c.log != nullptr) {
        EXPECT_TRUE(Log::Contains(c.log)) << c.log;
    }
}

// The dash in the logged text is a separator, not a minus sign: "CarPref:-2" goes with index 2.
// The object name that sets an index depends on the tag: "Pagani" gives 2 on a "DummyCar" but
// leaves 5 on an "EnterPoint", where "DummyPagani" gives 2. The last rows expect no button: a jet
// touching the player's component, a lower-case "player" tag, and an untagged body. The lower-case
// row also keeps Bike at 1, where a match on "HeroBike1" would have written 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, EnterRuleTest,
    ::testing::Values(
        EnterCase{
            "calledVintage", "Player", "DummyCar", "DummyVintage", {"CarEnter", "DummyCarEnter"}, "Car", 0, nullptr},
        EnterCase{"calledPagani", "Player", "DummyCar", "Pagani", {"CarEnter", "DummyCarEnter"}, "Car", 2, nullptr},
        EnterCase{"calledOtherKeepsCar",
                  "Player",
                  "DummyCar",
                  "DummyMustang",
                  {"CarEnter", "DummyCarEnter"},
                  "Car",
                  5,
                  nullptr},
        EnterCase{"parkedVintage", "Player", "EnterPoint", "DummyVintage", {"CarEnter"}, "Car", 0, "CarPref:-0"},
        EnterCase{"parkedBugatti", "Player", "EnterPoint", "DummyBugatti", {"CarEnter"}, "Car", 1, "CarPref:-1"},
        EnterCase{"parkedPagani", "Player", "EnterPoint", "DummyPagani", {"CarEnter"}, "Car", 2, "CarPref:-2"},
        EnterCase{"parkedMustang", "Player", "EnterPoint", "DummyMustang", {"CarEnter"}, "Car", 3, "CarPref:-3"},
        EnterCase{"parkedLimousine", "Player", "EnterPoint", "DummyLimousine", {"CarEnter"}, "Car", 4, "CarPref:-4"},
        EnterCase{"parkedMercedes", "Player", "EnterPoint", "DummyMercedes", {"CarEnter"}, "Car", 5, "CarPref:-5"},
        EnterCase{
            "parkedPaganiOnlyOnACalledCar", "Player", "EnterPoint", "Pagani", {"CarEnter"}, "Car", 5, "CarPref:-5"},
        EnterCase{"bike1", "Player", "Bike", "HeroBike1", {"BikeEnter"}, "Bike", 0, "BikePref:-0"},
        EnterCase{"bike2", "Player", "Bike", "HeroBike2", {"BikeEnter"}, "Bike", 1, "BikePref:-1"},
        EnterCase{"bikeUnknown", "Player", "Bike", "Scooter", {"BikeEnter"}, "Bike", 1, "Scooter"},
        EnterCase{"heli1", "Player", "Heli", "Heli1", {"HeliEnter"}, "Heli", 0, "HeliPref:-0"},
        EnterCase{"heli2", "Player", "Heli", "Heli2", {"HeliEnter"}, "Heli", 1, "HeliPref:-1"},
        EnterCase{"jet", "Jet", "Player", "Hero", {"JetEnter"}, nullptr, 0, nullptr},
        EnterCase{"dino", "Dino", "Player", "Hero", {"DinoEnter"}, nullptr, 0, nullptr},
        EnterCase{"train", "Train", "Player", "Hero", {"TrainEnter"}, nullptr, 0, nullptr},
        EnterCase{"bicycle", "Bcycle", "Player", "Hero", {"CycleEnter"}, nullptr, 0, nullptr},
        EnterCase{"trafficCar",
                  "Player",
                  "carsnatch",
                  "TrafficCar_2_Pagani",
                  {"CarSnatchbtn"},
                  nullptr,
                  0,
                  "CarName:-TrafficCar_2_Pagani"},
        EnterCase{"pairTheWrongWayRound", "Player", "Jet", "Jet", {}, nullptr, 0, nullptr},
        EnterCase{"tagsAreCaseSensitive", "player", "Bike", "HeroBike1", {}, "Bike", 1, nullptr},
        EnterCase{"untagged", "Untagged", "Player", "Hero", {}, nullptr, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerRules, ATrafficCarTouchedForATakeOverIsHandedToTheWorldManager) {
    Collider& car = Volume("carsnatch", "TrafficCar_0_Vintage");
    Varn_TrigerManager& triggers = On("Player");
    triggers.OnTriggerEnter(car);
    // Compared by address: the component and the world manager must both hold the touched object
    // itself, not merely its name.
    EXPECT_EQ(triggers.carname.Get(), &car.Object());
    EXPECT_EQ(world->carname.Get(), &car.Object());
}

// Expected button states after a stay and after an exit, which are tested separately. False then
// true means that neither callback changes the button.
struct StayExitCase {
    const char* name;
    const char* self;
    const char* other;
    const char* list;
    bool shownAfterStay;  // the button, hidden before, after a stay contact
    bool shownAfterExit;  // the button, shown before, after an exit contact
};

class StayExitRuleTest : public TriggerRules, public ::testing::WithParamInterface<StayExitCase> {};

TEST_P(StayExitRuleTest, StayingReshowsAndLeavingHides) {
    const StayExitCase& c = GetParam();
    Varn_TrigerManager& triggers = On(c.self);
    Collider& volume = Volume(c.other, "volume");
    // The reference is to the scene object, not to the list element, so it stays valid even if the
    // list read here is a temporary copy.
    SceneObject& button =
        *std::get<std::vector<ObjectRef>>(Varn_TrigerManager::StaticType().FindField(c.list)->get(triggers))[kForm];
    // The button is put in the opposite state before each callback, hidden before the stay and
    // shown before the exit, so an effect can be told from no effect.
    button.SetActive(false);
    triggers.OnTriggerStay(volume);
    EXPECT_EQ(button.ActiveSelf(), c.shownAfterStay);
    button.SetActive(true);
    triggers.OnTriggerExit(volume);
    EXPECT_EQ(button.ActiveSelf(), c.shownAfterExit);
}

// Two rows differ from the usual pair. For "calledCar" a hidden button stays hidden and a shown
// one stays shown, so neither callback acts on a "DummyCar". For "bicycle" staying does not bring
// the button back, yet leaving still hides it.
INSTANTIATE_TEST_SUITE_P(Rules, StayExitRuleTest,
                         ::testing::Values(StayExitCase{"parkedCar", "Player", "EnterPoint", "CarEnter", true, false},
                                           StayExitCase{"calledCar", "Player", "DummyCar", "CarEnter", false, true},
                                           StayExitCase{"bike", "Player", "Bike", "BikeEnter", true, false},
                                           StayExitCase{"heli", "Player", "Heli", "HeliEnter", true, false},
                                           StayExitCase{"jet", "Jet", "Player", "JetEnter", true, false},
                                           StayExitCase{"dino", "Dino", "Player", "DinoEnter", true, false},
                                           StayExitCase{"train", "Train", "Player", "TrainEnter", true, false},
                                           StayExitCase{"bicycle", "Bcycle", "Player", "CycleEnter", false, false},
                                           StayExitCase{"trafficCar", "Player", "carsnatch", "CarSnatchbtn", true,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerRules, WalkingFromOneBikeToTheOtherFollowsTheirNames) {
    Varn_TrigerManager& triggers = On("Player");
    triggers.OnTriggerEnter(Volume("Bike", "HeroBike2"));
    EXPECT_EQ(keys::Read(keys::Bike), 1);
    // No exit is sent for the first bike, so the second contact alone has to move the saved index
    // from 1 to 0.
    triggers.OnTriggerEnter(Volume("Bike", "HeroBike1"));
    EXPECT_EQ(keys::Read(keys::Bike), 0);
}

TEST_F(TriggerRules, AFormOutsideTheButtonListsIsReportedAndNothingShown) {
    // The component still sits on form 2's body; only the saved form changes. The logged 7 shows
    // that the saved value is what picks the button.
    keys::Write(keys::MyPlayer, 7);
    Varn_TrigerManager& triggers = On("Player");
    // Cleared after the setup, so the expected line can only come from the contact itself.
    Log::Clear();
    triggers.OnTriggerEnter(Volume("Bike", "HeroBike1"));
    EXPECT_TRUE(Log::Contains("\"MyPlayer\" = 7"));
    // The fixture saved 1, so reading 0 proves that the index was written although the form has no
    // button.
    EXPECT_EQ(keys::Read(keys::Bike), 0) << "the bike is still remembered";
}

// ---- properties ----

struct PropertyCase {
    const char* name;
    const char* tag;
    // Picks the panel of the assets manager that this row watches, so one test body serves them
    // all.
    ObjectRef Varn_AssetsManager::*panel;
    const char* key;  // null: the panel shows whatever is saved
    int bought;
    bool shownAfterEnter;
};

class PropertyRuleTest : public TriggerRules, public ::testing::WithParamInterface<PropertyCase> {};

// The starting state is the opposite of the expected one for the two normal values: with 0 the
// panel starts hidden and must appear, with 1 it starts shown and must vanish. With 2 it starts
// hidden and must stay so. Staying must agree with entering, and leaving hides the panel whatever
// was saved.
TEST_P(PropertyRuleTest, OffersAPropertyOnlyWhileItIsNotBought) {
    const PropertyCase& c = GetParam();
    if (c.key != nullptr) Prefs::SetInt(c.key, c.bought);
    SceneObject& panel = *(Varn_AssetsManager::ins.Get()->*c.panel).Get();
    // Shown when the state says "bought" so that hiding can be seen.
    panel.SetActive(c.bought == 1);
    Varn_TrigerManager& triggers = On("Player");
    Collider& volume = Volume(c.tag, "property");
    triggers.OnTriggerEnter(volume);
    EXPECT_EQ(panel.ActiveSelf(), c.shownAfterEnter);
    triggers.OnTriggerStay(volume);
    EXPECT_EQ(panel.ActiveSelf(), c.shownAfterEnter);
    triggers.OnTriggerExit(volume);
    EXPECT_FALSE(panel.ActiveSelf());
}

// The "houseOddState" row saves 2 to show that a property is offered only at 0, not at just any
// value other than 1. The gym and showroom rows have no key, so nothing is saved for them and
// their panels must still appear.
INSTANTIATE_TEST_SUITE_P(
    Properties, PropertyRuleTest,
    ::testing::Values(PropertyCase{"houseForSale", "House", &Varn_AssetsManager::HouseBuyStatement, "house", 0, true},
                      PropertyCase{"houseBought", "House", &Varn_AssetsManager::HouseBuyStatement, "house", 1, false},
                      PropertyCase{"houseOddState", "House", &Varn_AssetsManager::HouseBuyStatement, "house", 2, false},
                      PropertyCase{"bedroomForSale", "BedBuy", &Varn_AssetsManager::BedRoomState, "bedroom", 0, true},
                      PropertyCase{"bedroomBought", "BedBuy", &Varn_AssetsManager::BedRoomState, "bedroom", 1, false},
                      PropertyCase{"tvForSale", "TvBuy", &Varn_AssetsManager::TvLaunchState, "tvlaunch", 0, true},
                      PropertyCase{"tvBought", "TvBuy", &Varn_AssetsManager::TvLaunchState, "tvlaunch", 1, false},
                      PropertyCase{"bathForSale", "BathBuy", &Varn_AssetsManager::BathRoomState, "bathroom", 0, true},
                      PropertyCase{"bathBought", "BathBuy", &Varn_AssetsManager::BathRoomState, "bathroom", 1, false},
                      PropertyCase{"gym", "GymBuy", &Varn_AssetsManager::GymState, nullptr, 0, true},
                      PropertyCase{"showroom", "ShowRoomBuy", &Varn_AssetsManager::ShowRoomState, nullptr, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- gates and barriers ----

class GateTest : public TriggerRules {
protected:
    GateTest() {
        // One controller serves both doors and the barrier. The doors are checked by state name
        // and the barrier by the "barrier" parameter, so the state and parameter names here must
        // match those the component uses.
        auto wings = AnimatorControllerBuilder("Gate")
                         .Bool("barrier")
                         .Layer("Base Layer")
                         .State("Idle", 1.0f, true)
                         .State("DoorOn_1", 1.0f, false)
                         .State("DoorOn_2", 1.0f, false)
                         .State("DoorOff_1", 1.0f, false)
                         .State("DoorOff_2", 1.0f, false)
                         .Build();
        SceneObject& gate = engine.CreateObject("Gate");
        // Here the component sits on the gate itself, and the vehicle or hero is the other
        // collider. The tag selects the gate behaviour; the barrier test replaces it.
        gate.SetTag("WallRun");
        gateSound = &gate.AddComponent<AudioSource>();
        gateSound->clip = AudioClip::Create("gate", 2.0f);
        gateTriggers = &gate.AddComponent<Varn_TrigerManager>();
        for (Ref<Animator>* wing : {&gateTriggers->Door1, &gateTriggers->Door2, &gateTriggers->Barrier}) {
            Animator& animator = engine.CreateObject("wing").AddComponent<Animator>();
            animator.SetController(wings);
            *wing = Ref<Animator>(&animator);
        }
        engine.Step(kFrame);
    }
    // Steps one frame before reading, so a state requested by the last callback has been
    // processed. Each call therefore also moves time forward.
    std::string Wings() {
        engine.Step(kFrame);
        return gateTriggers->Door1->CurrentStateName() + "/" + gateTriggers->Door2->CurrentStateName();
    }
    Varn_TrigerManager* gateTriggers = nullptr;
    AudioSource* gateSound = nullptr;
};

TEST_F(GateTest, ACarOpensTheGateWithItsSoundAndOnlyACarOrTheHeroLeavingClosesIt) {
    Collider& cars = Volume("Cars", "traffic");
    gateTriggers->OnTriggerEnter(cars);
    EXPECT_EQ(Wings(), "DoorOn_1/DoorOn_2");
    EXPECT_TRUE(gateSound->isPlaying);
    gateTriggers->OnTriggerExit(cars);
    EXPECT_EQ(Wings(), "DoorOn_1/DoorOn_2") << "a \"Cars\" collider leaving closes nothing";
    // This collider never entered, so closing depends on the tag of whoever leaves and not on a
    // matching enter.
    gateTriggers->OnTriggerExit(Volume("Car", "car"));
    EXPECT_EQ(Wings(), "DoorOff_1/DoorOff_2");
    EXPECT_TRUE(Log::Contains("CarENterJurasic"));
}

TEST_F(GateTest, TheHeroOpensTheGateSilentlyAndClosesItOnLeaving) {
    Collider& hero = Volume("Player", "hero");
    gateTriggers->OnTriggerEnter(hero);
    EXPECT_EQ(Wings(), "DoorOn_1/DoorOn_2");
    // The same enter callback plays the sound for "Cars" but not for "Player", while the doors
    // open for both.
    EXPECT_FALSE(gateSound->isPlaying);
    gateTriggers->OnTriggerExit(hero);
    EXPECT_EQ(Wings(), "DoorOff_1/DoorOff_2");
    EXPECT_TRUE(Log::Contains("PlayerENterJurasic"));
}

TEST_F(GateTest, TheBarrierRisesWithASoundForItsVehicleAndFallsWhenItLeaves) {
    // Retagging the same object switches it from gate to barrier behaviour, so the fixture's
    // animators can be reused.
    gateTriggers->Object().SetTag("Barrier");
    Collider& vehicle = Volume("GameController", "vehicle");
    gateTriggers->OnTriggerEnter(vehicle);
    EXPECT_TRUE(gateTriggers->Barrier->GetBool("barrier"));
    // The barrier's sound goes through the world manager's source, not the gate's own. The base
    // fixture names its clips by index, so "clip1" is entry 1 of the manager's AudioClip list.
    EXPECT_EQ(world->Audiosource->clip->Name(), "clip1");
    gateTriggers->OnTriggerStay(vehicle);
    EXPECT_TRUE(gateTriggers->Barrier->GetBool("barrier"));
    gateTriggers->OnTriggerExit(vehicle);
    EXPECT_FALSE(gateTriggers->Barrier->GetBool("barrier"));
}

// ---- the special car ----

TEST_F(TriggerRules, TheSpecialCarTakesOverFromTheHero2SecondsAfterTheCall) {
    Hero(kForm).SetActive(true);
    Rig(kForm).SetActive(true);
    Hero(kForm).GetTransform().SetPositionAndRotation({10, 0, 10}, Quat::Euler(0, 45, 0));
    // Hidden first, so the later check shows that the take-over switched it on.
    Car(6).SetActive(false);
    Triggers(kForm).booldrive();
    const float called = Now();
    // Checking 0.05 s on either side of the 2 s mark catches a take-over that comes early as well
    // as one that comes late.
    RunUntil(called + 1.95f);
    EXPECT_FALSE(Car(6).ActiveSelf());
    RunUntil(called + 2.05f);
    EXPECT_TRUE(Car(6).ActiveSelf());
    // The hero stood at (10, 0, 10), so the car appears (3, 1, 2) away along the world axes. The
    // offset is not turned by the hero's 45 degree yaw, although the car does take on that
    // rotation.
    EXPECT_TRUE(Vec3::Approximately(Car(6).GetTransform().Position(), {13, 1, 12}, 1e-3f));
    EXPECT_EQ(Car(6).GetTransform().Rotation(), Quat::Euler(0, 45, 0));
    EXPECT_FALSE(Hero(kForm).ActiveSelf());
    EXPECT_FALSE(Rig(kForm).ActiveSelf());
    EXPECT_TRUE(world->CarControl->ActiveSelf());
    EXPECT_TRUE(world->CarCamera->ActiveSelf());
}

// ---- through the physics service ----

TEST_F(TriggerRules, AHeroBodyWalkingIntoATrafficCarsVolumeIsOfferedTheTakeOver) {
    SceneObject& body = Hero(kForm);
    body.SetActive(true);
    body.GetTransform().SetPosition({0, 1, -6});
    body.AddComponent<CapsuleCollider>();
    Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
    // Without gravity the body stays at y = 1, level with the volume, which spans y from 0 to 2.
    rigidbody.useGravity = false;
    SceneObject& traffic = engine.CreateObject("TrafficCar_3_Mustang");
    traffic.SetTag("carsnatch");
    traffic.GetTransform().SetPosition({0, 1, 0});
    BoxCollider& volume = traffic.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    // Centred on the origin, a depth of 5 covers z from -2.5 to 2.5, and the body waits outside it
    // at z = -6.
    volume.size = {3, 2, 5};
    // Kinematic, so the moving body cannot push the volume away from the place the distances below
    // rely on.
    traffic.AddComponent<Rigidbody>().isKinematic = true;
    Varn_TrigerManager& triggers = Triggers(kForm);
    RunUntil(Now() + 0.1f);
    EXPECT_FALSE(Shown(triggers, "CarSnatchbtn"));
    // One second at 5 units per second takes the body from z = -6 to about -1, inside the volume,
    // so the enter contact comes from physics and not from a direct call.
    rigidbody.velocity = {0, 0, 5};
    RunUntil(Now() + 1.0f);
    EXPECT_TRUE(Shown(triggers, "CarSnatchbtn"));
    EXPECT_EQ(world->carname.Get(), &traffic);
    // Another second at 10 units per second carries it to about z = 9, well past the far side at
    // 2.5, so the exit contact must hide the button again.
    rigidbody.velocity = {0, 0, 10};
    RunUntil(Now() + 1.0f);
    EXPECT_FALSE(Shown(triggers, "CarSnatchbtn"));
}

}  // namespace
}  // namespace varn::test
