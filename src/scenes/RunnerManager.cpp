/*
 * Holds plain state that frame callbacks and named operations change, and exposes both by name
 * through the registration block at the end. Update tallies the input of the frame, while
 * LateUpdate copies the counter to the label afterwards, so a Tick or Add made during the updates
 * is shown in the same frame. The static instance follows the most recently created manager.
 */
#include "scenes/RunnerManager.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "scenes/RunnerProbe.h"

namespace varn {

Ref<RunnerManager> RunnerManager::instance;

void RunnerManager::OnCreate() {
    instance = this;
}

void RunnerManager::OnDestroy() {
    // Clears the reference only if it still points here. When a second manager is created before
    // the first is destroyed, instance already names the second and must survive this call.
    if (instance.Get() == this) instance = nullptr;
}

void RunnerManager::Update() {
    ++updates;
    ReadInput();
}

void RunnerManager::ReadInput() {
    // The Down and Up calls count changes, while GetKey counts frames: holding each key for 30
    // frames adds 1 to keyDowns but 30 to spaceFrames.
    if (Input::GetKeyDown("T")) ++keyDowns;
    if (Input::GetKeyUp("T")) ++keyUps;
    if (Input::GetKey("Space")) ++spaceFrames;
    if (TouchButtons::GetDown("Jump")) ++jumps;
    if (Input::GetMouseButtonDown(0)) ++clicks;
}

void RunnerManager::LateUpdate() {
    Text* label = score.Get();
    // shownCounter_ starts at -1, so a counter of 0 still gets written the first time. While there
    // is no label it is left alone, so a label assigned later receives the current value.
    if (label == nullptr || counter == shownCounter_) return;
    shownCounter_ = counter;
    label->text = std::to_string(counter);
}

void RunnerManager::SetDancerSpeed(float value) {
    // The parameter name must match the one declared by the animator's controller. With no dancer
    // assigned the call does nothing.
    if (Animator* animator = dancer.Get()) animator->SetFloat("Speed", value);
}

void RunnerManager::SetDancerJumping(bool value) {
    if (Animator* animator = dancer.Get()) animator->SetBool("Jumping", value);
}

void RunnerManager::Say(const std::string& text) {
    Log::Info(text);
}

void RunnerManager::Roll() {
    roll = Random::Range(1, 7);
}

void RunnerManager::Save() {
    Prefs::SetInt("RunnerCounter", counter);
}

void RunnerManager::Load() {
    // Replaces the current counter even when nothing was saved, in which case it becomes 0. The
    // label catches up in the next LateUpdate.
    counter = Prefs::GetInt("RunnerCounter", 0);
}

void RunnerManager::Pause() {
    Time::SetTimeScale(0.0f);
}

void RunnerManager::Resume() {
    // Sets normal speed outright: a scale other than 1 in force before Pause is not brought back.
    Time::SetTimeScale(1.0f);
}

void RunnerManager::LoadSceneIndex(int index) {
    Engine::Current().LoadScene(index);
}

Sequence RunnerManager::HideTarget() {
    co_await WaitSeconds(1.0f);
    // The target is looked up after the wait, so the object hidden is the one the field refers to
    // at that moment, and an empty reference is skipped.
    if (SceneObject* object = target.Get()) object->SetActive(false);
}

// These strings are the names callers use. "Tick" is also spelled out in TickLater's Invoke and in
// the test scene's button bindings, so renaming it means changing those too.
VARN_REGISTER(RunnerManager, Component) {
    type.Field("counter", &RunnerManager::counter);
    type.Field("speed", &RunnerManager::speed);
    type.Field("flag", &RunnerManager::flag);
    type.Field("note", &RunnerManager::note);
    type.Field("target", &RunnerManager::target);
    type.Field("boxes", &RunnerManager::boxes);
    type.Field("probe", &RunnerManager::probe);
    type.Field("probes", &RunnerManager::probes);
    type.Field("roll", &RunnerManager::roll);
    type.Field("updates", &RunnerManager::updates);
    type.Field("aim", &RunnerManager::aim);
    type.Field("tint", &RunnerManager::tint);
    // Registered as a property because it has no stored field: it is worked out from counter on
    // each read.
    type.Property("doubled", &RunnerManager::Doubled);
    type.Field("score", &RunnerManager::score);
    type.Field("dancer", &RunnerManager::dancer);
    type.Field("keyDowns", &RunnerManager::keyDowns);
    type.Field("keyUps", &RunnerManager::keyUps);
    type.Field("spaceFrames", &RunnerManager::spaceFrames);
    type.Field("jumps", &RunnerManager::jumps);
    type.Field("clicks", &RunnerManager::clicks);
    type.Operation("Tick", &RunnerManager::Tick);
    type.Operation("Add", &RunnerManager::Add);
    type.Operation("Scale", &RunnerManager::Scale);
    type.Operation("SetFlag", &RunnerManager::SetFlag);
    type.Operation("SetNote", &RunnerManager::SetNote);
    type.Operation("Say", &RunnerManager::Say);
    type.Operation("Roll", &RunnerManager::Roll);
    type.Operation("Save", &RunnerManager::Save);
    type.Operation("Load", &RunnerManager::Load);
    type.Operation("Pause", &RunnerManager::Pause);
    type.Operation("Resume", &RunnerManager::Resume);
    type.Operation("LoadSceneIndex", &RunnerManager::LoadSceneIndex);
    type.Operation("TickLater", &RunnerManager::TickLater);
    type.Operation("HideTargetLater", &RunnerManager::HideTargetLater);
    type.Operation("SetDancerSpeed", &RunnerManager::SetDancerSpeed);
    type.Operation("SetDancerJumping", &RunnerManager::SetDancerJumping);
    type.Instance(&RunnerManager::instance);
}

}  // namespace varn
