#include "OpenWorld.h"

#include <algorithm>

#include "frontend/Varn_HandleManager.h"
#include "missions/Varn_GiftSet.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/Varn_MissionTriger.h"
#include "missions/Varn_ShotLevel.h"
#include "packages/car/CarChaseCamera.h"
#include "packages/car/CarController.h"
#include "packages/flight/HelicopterController.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "packages/spline/SplineMover.h"
#include "packages/spline/SplinePath.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vehicles/Varn_CamFollow.h"
#include "vehicles/Varn_CarDoorSystem.h"
#include "vehicles/Varn_CarEnExit.h"
#include "vehicles/Varn_TrigerManager.h"

namespace varn::test {

namespace {
const char* const kParkedCarNames[] = {"DummyVintage", "DummyBugatti",   "DummyPagani",
                                       "DummyMustang", "DummyLimousine", "DummyMercedes"};

std::shared_ptr<const AnimatorController> BoolController(const std::string& name,
                                                         std::initializer_list<const char*> bools,
                                                         std::initializer_list<const char*> states = {"Idle"}) {
    AnimatorControllerBuilder builder(name);
    for (const char* b : bools) builder.Bool(b);
    for (const char* s : states) builder.State(s, 1.0f, true);
    return builder.Build();
}

void Animate(SceneObject& object, std::shared_ptr<const AnimatorController> controller) {
    object.AddComponent<Animator>().SetController(std::move(controller));
}

Rigidbody& Body(SceneObject& object, bool kinematic) {
    auto& body = object.AddComponent<Rigidbody>();
    body.isKinematic = kinematic;
    body.useGravity = false;
    return body;
}
}  // namespace

OpenWorld::OpenWorld() {
    Prefs::Close();
    Log::Clear();
    CallLog::Clear();
    Random::InitState(1);
    VarnManager::returnopenworld = false;
    Varn_MissionHandler::genericlevel = false;
    Varn_MissionHandler::boolspeed = false;
    Varn_ShotLevel::shootlevel = false;

    engine.BeginBuild();
    SceneObject& root = Make("World");
    world = &root.AddComponent<VarnManager>();
    root.AddComponent<Varn_HandleManager>();
    world->countno = 60.0f;
    BuildHelpers();
    BuildHero();
    BuildPhone();
    BuildMissions();
    BuildCars();
    BuildBikes();
    BuildAircraft();
    BuildTrain();
    BuildRides();
    BuildAudio();
}

OpenWorld::~OpenWorld() {
    VarnManager::returnopenworld = false;
    Varn_MissionHandler::genericlevel = false;
    Varn_MissionHandler::boolspeed = false;
    Varn_ShotLevel::shootlevel = false;
    Prefs::Close();
}

void OpenWorld::Start() {
    engine.EndBuild();
    engine.Step(kFrame);
}

void OpenWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
}

void OpenWorld::Seconds(float seconds) {
    const double until = Time::GameTimeExact() + seconds - 1e-4;
    while (Time::GameTimeExact() < until) engine.Step(kFrame);
}

int OpenWorld::ActiveCount(const std::vector<ObjectRef>& list) const {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const ObjectRef& r) { return r.Get() != nullptr && r->ActiveSelf(); }));
}

bool OpenWorld::Kinematic(const SceneObject& object) const {
    const auto* body = object.GetComponent<Rigidbody>();
    return body != nullptr && body->isKinematic;
}

bool OpenWorld::ParamBool(const SceneObject& object, const char* name) const {
    const auto* animator = object.GetComponent<Animator>();
    return animator != nullptr && animator->GetBool(name);
}

int OpenWorld::Enables(const std::string& label) const {
    const std::string wanted = label + ":Enable";
    return static_cast<int>(std::count(CallLog::Entries().begin(), CallLog::Entries().end(), wanted));
}

SceneObject& OpenWorld::Make(const std::string& name, SceneObject* parent, bool active) {
    SceneObject& object = engine.CreateObject(name, parent);
    object.SetActive(active);
    return object;
}

ObjectRef OpenWorld::Add(std::vector<ObjectRef>& list, const std::string& name, bool active) {
    SceneObject& object = Make(name, nullptr, active);
    list.push_back(object.Self());
    return object.Self();
}

void OpenWorld::BuildHelpers() {
    Make("GiftSet").AddComponent<Varn_GiftSet>();
    auto& trigger = Make("MissionStart").AddComponent<Varn_MissionTriger>();
    trigger.MissionPanel = Make("MissionPanel").Self();
    Make("Indicator").AddComponent<OffscreenIndicator>();
    world->TraficTags = Make("TraficTags").Self();
    for (ObjectRef* group :
         {&world->Env, &world->Env1, &world->Env2, &world->AssetsLoading, &world->TargetIndicate, &world->Missions,
          &world->Enemies, &world->HeroControlShoot, &world->NewButtons, &world->gamesound, &world->ObjectivePanel}) {
        *group = Make("Group", nullptr, false).Self();
    }
    world->CutScene = Make("CutScene").Self();
    world->OpenPos = Make("OpenPos").Self();
    world->OpenPos->GetTransform().SetPosition({-40.0f, 0.0f, 12.0f});
    for (int i = 0; i < 2; ++i) Add(world->StartingObject, "Starting" + std::to_string(i));
}

void OpenWorld::BuildHero() {
    auto heroAnimator = BoolController("Hero", {"cellbool"});
    auto& hub = *world->Object().GetComponent<Varn_HandleManager>();
    for (int form = 0; form < kForms; ++form) {
        const std::string n = std::to_string(form);
        SceneObject& body = Make("Hero" + n, nullptr, false);
        body.SetTag("Player");
        body.GetTransform().SetPosition({static_cast<float>(form), 0.0f, 0.0f});
        body.AddComponent<Probe>().label = "Hero" + n;
        Animate(body, heroAnimator);
        auto& triggers = body.AddComponent<Varn_TrigerManager>();
        world->HeroModel.push_back(body.Self());
        SceneObject& rig = Make("Rig" + n, nullptr, false);
        Make("Camera" + n, &rig).AddComponent<Camera>();
        world->HeroCamera.push_back(rig.Self());
        SceneObject& spawn = Make("HeroPos" + n);
        spawn.GetTransform().SetPosition({100.0f + 10.0f * static_cast<float>(form), 0.0f, 50.0f});
        spawn.GetTransform().SetEulerAngles({0.0f, 30.0f * static_cast<float>(form), 0.0f});
        world->HeroPos.push_back(spawn.Self());
        SceneObject& facing = Make("Spawnpos" + n);
        facing.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
        world->Spawnpos.push_back(facing.Self());
        for (auto* list : {&triggers.CarEnter, &triggers.BikeEnter, &triggers.HeliEnter, &triggers.JetEnter,
                           &triggers.DinoEnter, &triggers.TrainEnter, &triggers.CycleEnter}) {
            for (int f = 0; f < kForms; ++f) list->push_back(Make("EnterBtn", nullptr, true).Self());
        }
        std::vector<ObjectRef>* generic = hub.GenericControlOf(form);
        for (int i = 0; i < 14; ++i)
            generic->push_back(Make("Generic" + n + "_" + std::to_string(i), nullptr, false).Self());
        std::vector<ObjectRef>* enter = hub.EnterButtonsOf(form);
        for (int i = 0; i < 3; ++i) enter->push_back(Make("Enter" + n + "_" + std::to_string(i)).Self());
    }
    SceneObject& holder = Make("PCamera");
    Make("SpawnPoint", &holder).GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    world->TraficTags->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
}

void OpenWorld::BuildPhone() {
    SceneObject& phone = Make("Mobile");
    Animate(phone, BoolController("Phone", {}, {"Phoneoff", "PhoneOn"}));
    world->Mobile = phone.Self();
    SceneObject& button = Make("MobileBtn", nullptr, false);
    button.AddComponent<Image>().color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    Make("PhoneDown", &button);
    world->MobileBtn = button.Self();
    for (ObjectRef* page :
         {&world->MobileModel, &world->MyProfile, &world->MyDialSection, &world->MyCarPanel, &world->MyBikePanel,
          &world->MyHeliPanel, &world->MyProperties, &world->MyMission, &world->MyStunt, &world->MyShooting,
          &world->MobileDownBtn, &world->BackToApp, &world->RewardedLoading, &world->LoadingInst,
          &world->LoadingInstMission, &world->SceneLoading}) {
        *page = Make("Page", nullptr, false).Self();
    }
    SceneObject& apps = Make("MyMobilApps", nullptr, false);
    Animate(Make("AppIcons", &apps), BoolController("Apps", {}));
    world->MyMobilApps = apps.Self();
    world->profilename = Ref<Text>(&Make("ProfileName").AddComponent<Text>());
    world->gameAdsPanel = Ref<Image>(&Make("GameAdsPanel", nullptr, false).AddComponent<Image>());
    world->RewardImage1 = Ref<Image>(&Make("RewardImage1").AddComponent<Image>());
    world->RewardImage2 = Ref<Image>(&Make("RewardImage2").AddComponent<Image>());
    for (int k = 0; k < 4; ++k) {
        world->RewardSprite1.push_back(Sprite::Create("car" + std::to_string(k), nullptr, Rect{}));
        world->RewardSprite2.push_back(Sprite::Create("air" + std::to_string(k), nullptr, Rect{}));
    }
    world->dollar = Ref<Text>(&Make("Dollar").AddComponent<Text>());
    world->gold = Ref<Text>(&Make("Gold").AddComponent<Text>());
}

void OpenWorld::BuildMissions() {
    for (ObjectRef* overlay : {&world->failUI, &world->fadeimage, &world->MissionPassedUI, &world->MissionFailedUI,
                               &world->MissionsComplete, &world->shottinghand1, &world->shottinghand2}) {
        *overlay = Make("Overlay", nullptr, false).Self();
    }
    world->missiontext = Ref<Text>(&Make("MissionText").AddComponent<Text>());
    world->Icon = Ref<Image>(&Make("MissionIcon").AddComponent<Image>());
    for (int m = 0; m < 10; ++m) {
        Add(world->MissionsLevel, "Level" + std::to_string(m));
        world->Missionstatement.push_back("Mission " + std::to_string(m));
        world->missionIcon.push_back(Sprite::Create("icon" + std::to_string(m), nullptr, Rect{}));
    }
}

void OpenWorld::BuildCars() {
    auto carAnimator = BoolController("Car", {"dooropen"});
    for (int c = 0; c < kCars; ++c) {
        const std::string n = std::to_string(c);
        SceneObject& car = Make("Car" + n, nullptr, false);
        car.SetTag("Cars");
        Body(car, true);
        car.AddComponent<CarController>();
        Animate(car, carAnimator);
        for (int child = 0; child < 8; ++child) Make("CarChild" + std::to_string(child), &car);
        car.Child(7)->AddComponent<Varn_CarEnExit>();
        world->CarModel.push_back(car.Self());
        SceneObject& parked = Make(kParkedCarNames[c], nullptr, false);
        Body(parked, true);
        world->DummyCarModel.push_back(parked.Self());
        world->CarEnterModel.push_back(car.Child(7)->Self());
        for (auto* doors : {&world->LeftDoorModel, &world->RightDoorModel}) {
            SceneObject& door = Make("Door" + n);
            door.AddComponent<SphereCollider>().isTrigger = true;
            door.AddComponent<Varn_CarDoorSystem>();
            doors->push_back(door.Self());
        }
        Add(world->EnterCamPos, "EnterCamPos" + n, true);
        Add(world->EnterPoint, "EnterPoint" + n, true);
        Add(world->CarShoot, "CarShoot" + n);
    }
    world->EnterCamera = Make("EnterCamera", nullptr, false).Self();
    SceneObject& carCamera = Make("CarCamera", nullptr, false);
    carCamera.AddComponent<CarChaseCamera>();
    world->CarCamera = carCamera.Self();
    world->CarCamerachild = Make("CarCameraChild", &carCamera).Self();
    world->CarControl = Make("CarControl", nullptr, false).Self();
    world->DoorLockBtn = Make("DoorLockBtn", nullptr, false).Self();
    world->carexit = Make("CarExit").Self();
}

void OpenWorld::BuildBikes() {
    for (int b = 0; b < 2; ++b) {
        const std::string n = std::to_string(b);
        SceneObject& parked = Make(b == 0 ? "HeroBike1" : "HeroBike2", nullptr, false);
        Body(parked, true);
        world->BikeModel.push_back(parked.Self());
        Add(world->BikeModelOrg, "RiddenBike" + n);
        Add(world->BikeShoot, "BikeShoot" + n);
    }
    for (int w = 0; w < 4; ++w) {
        SceneObject& wheel = Make("Wheel" + std::to_string(w));
        wheel.AddComponent<Animator>().SetEnabled(false);
        world->BikeTire.push_back(wheel.Self());
    }
    SceneObject& camera = Make("BikeCamera", nullptr, false);
    world->BikeCamera = camera.Self();
    SceneObject& cameraChild = Make("BikeCameraChild", &camera);
    cameraChild.AddComponent<Camera>();
    world->BikeCameraChild = cameraChild.Self();
    world->BikeControl = Make("BikeControl", nullptr, false).Self();
    world->bikespeed = Ref<Text>(&Make("BikeSpeed").AddComponent<Text>());
    world->bikespeed->text = "0";
}

void OpenWorld::BuildAircraft() {
    for (int h = 0; h < 2; ++h) {
        SceneObject& heli = Make(h == 0 ? "Heli1" : "Heli2", nullptr, false);
        Body(heli, true);
        heli.AddComponent<HelicopterController>().SetEnabled(false);
        Make("Rotor", &heli);
        world->HeliModel.push_back(heli.Self());
        Add(world->HeliFireBtn, "HeliFire" + std::to_string(h));
    }
    SceneObject& heliCamera = Make("HeliCamera", nullptr, false);
    heliCamera.AddComponent<Varn_CamFollow>();
    Make("HeliCam", &heliCamera).AddComponent<Camera>();
    world->HeliCamera = heliCamera.Self();
    world->HeliControl = Make("HeliControl", nullptr, false).Self();
    world->HeliControlbtn = Make("HeliControlbtn", nullptr, false).Self();
    world->Helioff = Ref<AudioSource>(&Make("Helioff").AddComponent<AudioSource>());
    world->Helioff->clip = AudioClip::Create("heli_off", 1.0f);

    SceneObject& jet = Make("Jet", nullptr, false);
    Body(jet, true);
    jet.AddComponent<HelicopterController>().SetEnabled(false);
    Make("JetCanopy", &jet);
    world->JetModel = jet.Self();
    SceneObject& jetCamera = Make("JetCamera", nullptr, false);
    Make("JetCam", &jetCamera).AddComponent<Camera>();
    world->JetCamera = jetCamera.Self();
    for (ObjectRef* part : {&world->JetHero, &world->JetControl, &world->JetControlbtn}) {
        *part = Make("JetPart", nullptr, false).Self();
    }
}

void OpenWorld::BuildTrain() {
    SceneObject& track = Make("Track");
    auto& path = track.AddComponent<SplinePath>();
    path.closed = true;
    path.SetPoints({{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}});
    SceneObject& train = Make("Train");
    train.AddComponent<SplineMover>().spline = Ref<SplinePath>(&path);
    train.AddComponent<AudioSource>();
    Make("TrainRunning", &train, false);
    world->TrainModel = train.Self();
    SceneObject& canvas = Make("TrainCanvas", nullptr, false);
    canvas.AddComponent<AudioSource>().clip = AudioClip::Create("lever_down", 0.5f);
    world->TrainCanvas = canvas.Self();
    SceneObject& startButton = Make("TrainStartBtn", nullptr, false);
    Make("StartLabel", &startButton);
    Make("StopLabel", &startButton, false);
    world->TrainStartBtn = startButton.Self();
    for (ObjectRef* part : {&world->TrainControl, &world->TrainLiver, &world->TrainNeedle, &world->TrainSitPlayer,
                            &world->TrainEnterPlayer, &world->TrainEnterCamera}) {
        *part = Make("TrainPart", nullptr, false).Self();
    }
    SceneObject& door = Make("TrainDoor");
    Animate(door, BoolController("TrainDoor", {"TrainDoor"}));
    world->TrainDoor = door.Self();
    world->TrainExitPos = Make("Station").Self();
    world->TrainExitPos->GetTransform().SetPosition({20.0f, 0.0f, -5.0f});
    world->TrainEnterPos = Make("Platform").Self();
    auto& slider = Make("Throttle").AddComponent<Slider>();
    slider.SetMinValue(-20.0f);
    slider.SetMaxValue(40.0f);
    world->TrainRaceSlider = Ref<Slider>(&slider);
    SceneObject& camera = Make("TrainCamera", nullptr, false);
    camera.AddComponent<Varn_CamFollow>();
    camera.AddComponent<AudioSource>();
    camera.AddComponent<Camera>();
    world->TrainCamera = camera.Self();
    world->TrainCamPos1 = Make("TrainView1").Self();
    world->TrainCamPos2 = Make("TrainView2").Self();
}

void OpenWorld::BuildRides() {
    SceneObject& bicycle = Make("Bicycle", nullptr, false);
    Body(bicycle, true);
    world->CycleModel.push_back(bicycle.Self());
    SceneObject& parkedBicycle = Make("ParkedBicycle", nullptr, false);
    Body(parkedBicycle, true);
    world->Cycledummy.push_back(parkedBicycle.Self());
    SceneObject& cycleCamera = Make("CycleCamera", nullptr, false);
    cycleCamera.AddComponent<Camera>();
    world->CycleCamera = cycleCamera.Self();
    world->CycleControl = Make("CycleControl", nullptr, false).Self();
    for (ObjectRef* part : {&world->DinoHub, &world->DinoModel, &world->DinoHero}) {
        *part = Make("DinoPart", nullptr, false).Self();
    }
    SceneObject& dinoCamera = Make("DinoCamera1");
    dinoCamera.AddComponent<Camera>();
    world->DinoCamera1 = dinoCamera.Self();
    world->Dog = Make("Dog", nullptr, false).Self();
    world->DogPos = Make("DogPos").Self();
    world->DogPos->GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
    for (ObjectRef* venue : {&world->PoolPos, &world->homePos, &world->GymPos, &world->ShowRoomPos}) {
        *venue = Make("Venue").Self();
    }
    world->PoolPos->GetTransform().SetPosition({-60.0f, 0.0f, 0.0f});
}

void OpenWorld::BuildAudio() {
    SceneObject& sound = Make("Sound");
    world->Audiosource = Ref<AudioSource>(&sound.AddComponent<AudioSource>());
    world->GamePlaysource = Ref<AudioSource>(&sound.AddComponent<AudioSource>());
    for (int i = 0; i < 10; ++i) world->AudioClip.push_back(AudioClip::Create("effect" + std::to_string(i), 1.0f));
    for (int i = 0; i < 4; ++i) {
        world->GamePlayAudioClip.push_back(AudioClip::Create("music" + std::to_string(i), 30.0f));
    }
}

}  // namespace varn::test
