/*
 * Shows the controls of four home activities only where the hero can use them, and hides on-foot
 * controls when they do not apply. Each frame it takes the current hero's body as the sign of
 * being on foot, then settles the on-foot controls and the activity groups in turn. A group shows
 * while its activity runs, or while the body is near the activity's marker in an unlocked room.
 * The markers are looked up once at start, and a record of what the gate itself hid decides what
 * it may show again.
 */
#include "frontend/HomeActivityGate.h"

#include <algorithm>

#include "frontend/ScreenKit.h"
#include "frontend/Varn_PSystem.h"
#include "keys/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {
namespace {

// The activity number indexes these tables, the marker list and Activities alike, and is what
// Housefn receives, so they must all keep one order.
constexpr const char* kPoses[HomeActivityGate::kActivities] = {"SleepPos", "SitPos", "ShowerPos", "pissingPos"};
constexpr const char* kBools[HomeActivityGate::kActivities] = {"sleeping", "insit", "shower", "pissing"};
// The room each activity is done in: the bedroom's bed, the lounge's seat, the bathroom's
// shower and toilet.
const keys::IntKey* const kRooms[HomeActivityGate::kActivities] = {&keys::bedroom, &keys::tvlaunch, &keys::bathroom,
                                                                   &keys::bathroom};

// An index outside the list gives an empty entry, so a bad hero number or a short list ends in the
// callers' null checks.
template <class T>
T EntryOf(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
}

}  // namespace

void HomeActivityGate::OnStart() {
    hiddenByGate_.assign(OnFootOnly.size(), false);
    for (int activity = 0; activity < kActivities; ++activity) {
        poses_[static_cast<std::size_t>(activity)] = screen::WorldObject(kPoses[activity]);
    }
}

SceneObject* HomeActivityGate::CurrentBody() const {
    const Varn_PSystem* system = Varn_PSystem::ins.Get();
    if (system == nullptr) return nullptr;
    return EntryOf(system->PlayerModel, keys::Read(keys::MyPlayer)).Get();
}

// The animator's flag is the only record of a running activity; the gate keeps none.
bool HomeActivityGate::Running(int activity) const {
    const Varn_PSystem* system = Varn_PSystem::ins.Get();
    if (system == nullptr) return false;
    const Animator* animator = EntryOf(system->Player, keys::Read(keys::MyPlayer)).Get();
    return animator != nullptr && animator->GetBool(kBools[activity]);
}

bool HomeActivityGate::Offered(int activity) const {
    if (activity < 0 || activity >= kActivities) return false;
    const SceneObject* body = CurrentBody();
    const SceneObject* pose = poses_[static_cast<std::size_t>(activity)].Get();
    if (body == nullptr || pose == nullptr || !body->ActiveInHierarchy()) return false;
    if (keys::Read(*kRooms[activity]) != 1) return false;
    const Vec3 offset = body->GetTransform().Position() - pose->GetTransform().Position();
    // The distance counts height too, so a marker on another floor can be out of reach.
    return offset.Length() <= Radius;
}

bool HomeActivityGate::Wanted(const ObjectRef& control, bool onFoot) const {
    if (!onFoot) return false;
    const bool styled =
        std::find(AccessoryFormsOnly.begin(), AccessoryFormsOnly.end(), control) != AccessoryFormsOnly.end();
    // Controls outside AccessoryFormsOnly suit every hero form; listed ones need a form from 0 to
    // kAccessoryForms - 1.
    return !styled || (keys::Read(keys::MyPlayer) >= 0 && keys::Read(keys::MyPlayer) < kAccessoryForms);
}

void HomeActivityGate::Update() {
    const SceneObject* body = CurrentBody();
    const bool onFoot = body != nullptr && body->ActiveInHierarchy();
    // Only what the gate itself hid comes back on foot (a cutscene may be keeping one hidden).
    for (std::size_t i = 0; i < OnFootOnly.size(); ++i) {
        SceneObject* object = OnFootOnly[i].Get();
        if (object == nullptr) continue;
        // Covers a list that has grown since the start; the new entries count as not hidden by the
        // gate.
        if (i >= hiddenByGate_.size()) hiddenByGate_.resize(OnFootOnly.size(), false);
        const bool wanted = Wanted(OnFootOnly[i], onFoot);
        // A control that is already off is not recorded, so the gate will not switch it on later.
        if (!wanted && object->ActiveSelf()) {
            object->SetActive(false);
            hiddenByGate_[i] = true;
        } else if (wanted && hiddenByGate_[i]) {
            object->SetActive(true);
            hiddenByGate_[i] = false;
        }
    }
    for (int activity = 0; activity < kActivities; ++activity) {
        const bool running = Running(activity);
        // Into a vehicle mid-activity: the activity ends there, with its controls and sound.
        if (running && !onFoot) {
            if (Varn_PSystem* system = Varn_PSystem::ins.Get()) system->Housefn(activity);
        }
        const bool shown = onFoot && (Running(activity) || Offered(activity));
        if (SceneObject* group = EntryOf(Activities, activity).Get(); group != nullptr && group->ActiveSelf() != shown)
            group->SetActive(shown);
    }
}

VARN_REGISTER(HomeActivityGate, Component) {
    type.Field("Activities", &HomeActivityGate::Activities);
    type.Field("OnFootOnly", &HomeActivityGate::OnFootOnly);
    type.Field("AccessoryFormsOnly", &HomeActivityGate::AccessoryFormsOnly);
    type.Field("Radius", &HomeActivityGate::Radius);
}

}  // namespace varn
