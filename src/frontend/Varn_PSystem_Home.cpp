// The hero's magic effects and the home activities.
#include <string>

#include "frontend/ScreenKit.h"
#include "frontend/Varn_HandleManager.h"
#include "frontend/Varn_PSystem.h"
#include "keys/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace varn {
namespace {

// These values are the `houseno` numbers given to Housefn and index its kBools names, so the two
// orders must change together.
enum Activity { kSleep, kSit, kShower, kPee };
// The values of `magic_stop`. Of the three, kStopLaser (1) alone also changes the hero's animator.
enum FireStop { kStopQuiet, kStopLaser, kStopOther };

// An empty pose leaves the hero facing as before, so a scene without that marker can still play
// the activity.
void MatchRotation(SceneObject& hero, const ObjectRef& pose) {
    if (pose) hero.GetTransform().SetRotation(pose->GetTransform().Rotation());
}

void MatchPose(SceneObject& hero, const ObjectRef& pose) {
    if (!pose) return;
    hero.GetTransform().SetPosition(pose->GetTransform().Position());
    hero.GetTransform().SetRotation(pose->GetTransform().Rotation());
}

}  // namespace

std::string Varn_PSystem::genericAnimationState;

void Varn_PSystem::ResetClassState() {
    genericAnimationState.clear();
}

// The result points at this component's own list, so it must not outlive the component. A form
// outside 0 to 4, such as a damaged saved value, gives null, which the caller has to test.
const std::vector<ObjectRef>* Varn_PSystem::AnchorsOf(int form) const {
    switch (form) {
        case 0:
            return &MorvaAnchors;
        case 1:
            return &YetiAnchors;
        case 2:
            return &BullAnchors;
        case 3:
            return &TigerAnchors;
        case 4:
            return &RealAnchors;
        default:
            return nullptr;
    }
}

void Varn_PSystem::MagicFireAnimation(int ani_no) {
    // A bad index returns before the assignment, so the state name set by the last good call stays
    // in place.
    if (ani_no < 0 || ani_no >= static_cast<int>(animationClip.size())) {
        Log::Error("Varn_PSystem.animationClip has no entry " + std::to_string(ani_no));
        return;
    }
    genericAnimationState = animationClip[static_cast<std::size_t>(ani_no)];
}

void Varn_PSystem::MagicFireStart(int magic_no) {
    const std::vector<ObjectRef>* anchors = AnchorsOf(keys::Read(keys::MyPlayer));
    if (anchors == nullptr) return;
    // `magic_no` is used twice, as the anchor's index here and as the index into `Particles`
    // below, so both lists must share one numbering. With form 1 and number 4, the effect is a
    // copy of Particles[4] placed at YetiAnchors[4].
    if (magic_no < 0 || magic_no >= static_cast<int>(anchors->size()) ||
        !(*anchors)[static_cast<std::size_t>(magic_no)]) {
        Log::Error("Varn_PSystem: no effect anchor " + std::to_string(magic_no) + " for hero form " +
                   std::to_string(keys::Read(keys::MyPlayer)));
        return;
    }
    const Transform& at = (*anchors)[static_cast<std::size_t>(magic_no)]->GetTransform();
    // The copy is remembered so that MagicFireStop can destroy it. A spawn that gives null leaves
    // the remembered effect unchanged.
    if (SceneObject* copy = SpawnParticle(magic_no, at.Position(), at.Rotation())) magicfire = ObjectRef(*copy);
}

void Varn_PSystem::MagicFireStop(int magic_stop) {
    // Any number but 0, 1 or 2 returns here, and the running effect goes on.
    if (magic_stop != kStopQuiet && magic_stop != kStopLaser && magic_stop != kStopOther) return;
    if (magic_stop == kStopLaser) {
        const int form = keys::Read(keys::MyPlayer);
        if (form >= 0 && form < static_cast<int>(Player.size())) {
            if (Animator* animator = Player[static_cast<std::size_t>(form)].Get()) animator->SetBool("Laser", false);
        }
    }
    // The effect may already be gone, so the reference is resolved before the destroy and then
    // emptied in either case. Stopping twice does no harm.
    if (SceneObject* effect = magicfire.Get()) Object().OwnerEngine().Destroy(*effect);
    magicfire = {};
}

// The animator's bool is the only record of whether an activity is running; this class keeps no
// flag of its own. For houseno 1 the first call finds "insit" false, turns the hero, sets it true
// and hides the sit controls; the second finds it true, clears it and shows them again.
void Varn_PSystem::Housefn(int houseno) {
    static constexpr const char* kBools[] = {"sleeping", "insit", "shower", "pissing"};
    if (houseno < kSleep || houseno > kPee) return;
    const int form = keys::Read(keys::MyPlayer);
    // The model and its animator come from two lists under the same form index, so the form has to
    // fit both.
    if (form < 0 || form >= static_cast<int>(PlayerModel.size()) || form >= static_cast<int>(Player.size())) {
        Log::Error("Varn_PSystem: no hero model for hero form " + std::to_string(form));
        return;
    }
    SceneObject* hero = PlayerModel[static_cast<std::size_t>(form)].Get();
    Animator* animator = Player[static_cast<std::size_t>(form)].Get();
    Varn_HandleManager* hub = Varn_HandleManager::ins.Get();
    if (hero == nullptr || animator == nullptr) return;
    const char* flag = kBools[houseno];
    // Read before the switch, because the cases below overwrite this bool and still need its old
    // value to choose between start and stop.
    const bool stopping = animator->GetBool(flag);
    AudioSource* sound = hero->GetComponent<AudioSource>();
    switch (houseno) {
        case kSleep:
            if (!stopping) {
                MatchRotation(*hero, screen::WorldObject("SleepPos"));
                if (sound != nullptr) sound->Play();
                animator->SetBool(flag, true);
                if (hub != nullptr) hub->A_SleepControlHide();
            } else {
                animator->SetBool(flag, false);
                if (hub != nullptr) hub->A_SleepControlShow();
                if (sound != nullptr) sound->Stop();
            }
            break;
        case kSit:
            if (!stopping) MatchRotation(*hero, screen::WorldObject("SitPos"));
            animator->SetBool(flag, !stopping);
            if (hub != nullptr) stopping ? hub->A_SitControlShow() : hub->A_SitControlHide();
            break;
        case kShower:
            // The one activity that also moves the hero when it ends: it starts at "ShowerPos" and
            // stops at "ShoweroffPos".
            MatchPose(*hero, screen::WorldObject(stopping ? "ShoweroffPos" : "ShowerPos"));
            animator->SetBool(flag, !stopping);
            if (hub != nullptr) stopping ? hub->A_ShowerControlShow() : hub->A_ShowerControlHide();
            break;
        case kPee:
            // The hero is placed at the start only, and stays there when the activity stops.
            if (!stopping) MatchPose(*hero, screen::WorldObject("pissingPos"));
            animator->SetBool(flag, !stopping);
            if (hub != nullptr) stopping ? hub->A_PissingControlShow() : hub->A_PissingControlHide();
            break;
        default:
            break;
    }
}

void Varn_PSystem::YetiPlayer() {}

void Varn_PSystem::BullPlayer() {}

}  // namespace varn
