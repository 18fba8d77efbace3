#include "client/ControlActivity.h"

#include <cstring>

#include "frontend/Varn_AssetsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "traversal/gvGrapplingRope.h"
#include "world/VarnManager.h"

namespace varn {

namespace {
using CA = ControlActivity;
constexpr unsigned kOnFoot = CA::kFoot | CA::kRope | CA::kHome | CA::kMission;

struct Group {
    const char* name;
    bool prefix;  // the name starts so ("CarShoot0", "CarShoot1", ...)
    unsigned activities;
};

// Where each activity's controls sit in the open world's HUD. A control belongs to the
// nearest of its ancestors named here; docs/controls.md lists what each activity shows.
constexpr Group kGroups[] = {
    {"CarControl", false, CA::kCar},
    {"CarShoot", true, CA::kCar},
    {"DoorLockBtn", false, CA::kCar},
    {"CarColorPicker", false, CA::kCar},
    {"BikeControl", false, CA::kBike},
    {"BikeShoot", true, CA::kBike},
    {"HeliControl", false, CA::kAir},
    {"HeliControlbtn", false, CA::kAir},
    {"HeliFireBtn", true, CA::kAir},
    {"HeliColorPicker", true, CA::kAir},
    {"JetControl", false, CA::kAir},
    {"JetControlbtn", false, CA::kAir},
    {"TrainCanvas", false, CA::kTrain},
    {"CycleControl", false, CA::kRide},
    {"DinoHub", false, CA::kRide},
    // The home activities' own gate offers each only in its bought room, near its pose.
    {"HomeActivities", false, CA::kFoot | CA::kHome},
    {"HandSwapBtn", false, CA::kMission},  // the shooting levels' gun hand
    {"HeroControlShoot", false, kOnFoot},
    {"Controls", false, kOnFoot},
    {"NewButtons", false, CA::kFoot | CA::kRope | CA::kHome | CA::kFreeRoamOnly},
    {"MobileBtn", false, CA::kFoot | CA::kHome | CA::kTrain},
    {"StyleBtn", false, CA::kFoot | CA::kHome},  // the hero's dress: not at the wheel
    {"MagicFire", false, CA::kFoot | CA::kHome},
};

// Panels that stop play while up: only the topmost is drawn, and only its controls.
constexpr const char* kModalPanels[] = {
    "AdPanel",         "PausePanel",      "MissionPanel",  "SceneLoading",        "MissionPassedUI",
    "MissionFailedUI", "gameAdsPanel",    "CutScene",      "UpperPanel",          "MobileModel",
    "NotCashPanel",    "ConsentUnticked", "ConsentTicked", "CongratulationPanel", "MapPanel",
};

bool Matches(const Group& group, const std::string& name) {
    return group.prefix ? name.compare(0, std::strlen(group.name), group.name) == 0 : name == group.name;
}

bool ActiveRef(const ObjectRef& ref) {
    const SceneObject* object = ref.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

bool AnyActive(const std::vector<ObjectRef>& list) {
    for (const ObjectRef& ref : list) {
        if (ActiveRef(ref)) return true;
    }
    return false;
}

// The touch names whose chips stay first when there are too many; the rest keep the
// scene's order after them.
constexpr const char* kFootRanks[] = {"Move",   "Jump",  "Attack", "RopeAim", "RopeThrow", "Sprint", "Fire",
                                      "Reload", "Zomba", "Yeti",   "Bull",    "Tiger",     "Real"};

// The form buttons in the order of the forms.
constexpr const char* kFormPanel = "FormPanel";

bool IsCurrentFormButton(const SceneObject& control, int form) {
    const SceneObject* panel = control.Parent();
    if (panel == nullptr || panel->Name() != kFormPanel || form < 0 || form >= panel->ChildCount()) return false;
    return panel->Child(form) == &control;
}
constexpr const char* kRopeRanks[] = {"RopeCancel", "Jump", "Move", "RopeThrow", "RopeAim"};
}  // namespace

bool ControlActivity::IsModalPanel(const SceneObject& object) {
    for (const char* name : kModalPanels) {
        if (object.Name() == name) return true;
    }
    return false;
}

const char* ControlActivity::Name(unsigned base) {
    switch (base) {
        case kFoot:
            return "on foot";
        case kRope:
            return "on the rope";
        case kCar:
            return "car";
        case kBike:
            return "bike";
        case kAir:
            return "aircraft";
        case kTrain:
            return "train";
        case kRide:
            return "ride";
        case kHome:
            return "at home";
        case kMission:
            return "mission";
        case kMenu:
            return "menu";
        default:
            return "";
    }
}

void ControlActivity::Read(Engine& engine) {
    (void)engine;
    base_ = kFoot;
    mission_ = false;
    home_ = false;
    form_ = -1;
    VarnManager* world = VarnManager::instance.Get();
    if (world != nullptr) {
        mission_ = AnyActive(world->MissionsLevel);
        form_ = VarnManager::HeroForm();
        struct Vehicle {
            const ObjectRef VarnManager::*group;
            unsigned kind;
        };
        static constexpr Vehicle kVehicles[] = {
            {&VarnManager::CarControl, kCar}, {&VarnManager::BikeControl, kBike},   {&VarnManager::HeliControl, kAir},
            {&VarnManager::JetControl, kAir}, {&VarnManager::TrainCanvas, kTrain},  {&VarnManager::CycleControl, kRide},
            {&VarnManager::DinoHub, kRide},   {&VarnManager::HeliControlbtn, kAir}, {&VarnManager::JetControlbtn, kAir},
            {&VarnManager::CarCamera, kCar},  {&VarnManager::BikeCamera, kBike},    {&VarnManager::HeliCamera, kAir},
            {&VarnManager::JetCamera, kAir},  {&VarnManager::TrainCamera, kTrain},  {&VarnManager::CycleCamera, kRide},
        };
        for (const Vehicle& vehicle : kVehicles) {
            if (ActiveRef((*world).*vehicle.group)) {
                base_ = vehicle.kind;
                break;
            }
        }
        if (base_ == kFoot) {
            const int form = VarnManager::HeroForm();
            if (form >= 0 && form < static_cast<int>(world->HeroModel.size())) {
                const SceneObject* body = world->HeroModel[static_cast<std::size_t>(form)].Get();
                const gvGrapplingRope* rope = body != nullptr ? body->GetComponent<gvGrapplingRope>() : nullptr;
                if (rope != nullptr && rope->IsOnAction()) base_ = kRope;
            }
        }
    }
    // In a property: its volume shows the property's panel while the hero stands in it.
    if (const Varn_AssetsManager* assets = Varn_AssetsManager::ins.Get()) {
        for (const ObjectRef* panel : {&assets->HouseBuyStatement, &assets->BedRoomState, &assets->TvLaunchState,
                                       &assets->BathRoomState, &assets->GymState, &assets->ShowRoomState}) {
            home_ = home_ || ActiveRef(*panel);
        }
    }
    if (home_ && base_ == kFoot) base_ = kHome;
    if (modal_ != nullptr) base_ = kMenu;
}

unsigned ControlActivity::ActivitiesOf(const SceneObject& control) {
    for (const SceneObject* at = &control; at != nullptr; at = at->Parent()) {
        for (const Group& group : kGroups) {
            if (Matches(group, at->Name())) return group.activities;
        }
    }
    return kAll;
}

bool ControlActivity::Shows(const SceneObject& control) const {
    if (base_ == kMenu) {
        for (const SceneObject* at = &control; at != nullptr; at = at->Parent()) {
            if (at == modal_) return true;
        }
        return false;
    }
    const unsigned activities = ActivitiesOf(control);
    if (activities == kMission) return mission_;
    // The home activities are offered in a property only.
    if (activities == kHome) return base_ == kHome;
    if ((activities & base_) == 0) return false;
    if (mission_ && (activities & kFreeRoamOnly) != 0) return false;
    // The form the hero has now needs no button to become it.
    if (IsCurrentFormButton(control, form_)) return false;
    return true;
}

int ControlActivity::Rank(std::string_view touchName) const {
    auto rankIn = [&](const auto& table) {
        int rank = 0;
        for (const char* name : table) {
            if (touchName == name) return rank;
            ++rank;
        }
        return -1;
    };
    const int rank = base_ == kRope ? rankIn(kRopeRanks) : rankIn(kFootRanks);
    return rank >= 0 ? rank : 100;
}

}  // namespace varn
