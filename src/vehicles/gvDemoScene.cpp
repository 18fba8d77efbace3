/*
 * Polls the key bindings each frame and turns presses into scene, time and character actions. The
 * time scale is kept in newTimeScale and copied to the engine clock, so steps start from the
 * stored value, not from the running one. Freezing and killing act on the object that carries the
 * character's health component.
 */
#include "vehicles/gvDemoScene.h"

#include "packages/character/HealthComponent.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"

namespace varn {

void gvDemoScene::TimeScaleUp() {
    // Capped at normal speed: from 0.2 in steps of 0.2, four presses reach 1 and further ones
    // change nothing.
    newTimeScale = MathUtil::Min(newTimeScale + timeScaleStep, 1.0f);
    Time::SetTimeScale(newTimeScale);
}

void gvDemoScene::TimeScaleDown() {
    const float lowered = newTimeScale - timeScaleStep;
    // Steps that land a hair above 0 count as 0 too.
    newTimeScale = lowered <= 1e-6f ? 0.0f : lowered;
    Time::SetTimeScale(newTimeScale);
}

void gvDemoScene::ToggleFreeze() {
    HealthComponent* health = character.Get();
    if (health == nullptr) return;
    auto* animator = health->Object().GetComponent<Animator>();
    if (animator == nullptr) return;
    if (isFreezedAnimator) {
        animator->speed = lastAnimatorSpeed;
    } else {
        // Stored before it is zeroed, so an animator running at 1.5 returns to 1.5 on the next
        // toggle.
        lastAnimatorSpeed = animator->speed;
        animator->speed = 0.0f;
    }
    // Reached only when an animator was found, which keeps the flag in step with it.
    isFreezedAnimator = !isFreezedAnimator;
}

void gvDemoScene::Kill() {
    if (HealthComponent* health = character.Get()) health->Damage(static_cast<int>(kKillDamage));
}

void gvDemoScene::Update() {
    if (quitInput.GetButtonDown()) Application::Quit();
    if (restartInput.GetButtonDown()) Object().OwnerEngine().LoadScene(Object().OwnerEngine().ActiveSceneName());
    // Headless there is no debugger to stop in: the request is logged.
    if (debugInput.GetButtonDown()) Log::Info("debug pause");
    // Applies the stored scale without stepping it.
    if (setTimScaleInput.GetButtonDown()) Time::SetTimeScale(newTimeScale);
    if (setTimScaleUpInput.GetButtonDown()) TimeScaleUp();
    if (setTimScaleDownInput.GetButtonDown()) TimeScaleDown();
    // The keys above work without a character; the two below need one.
    if (character.Get() == nullptr) return;
    if (freezeAnimatorInput.GetButtonDown()) ToggleFreeze();
    if (killInput.GetButtonDown()) Kill();
}

VARN_REGISTER(gvDemoScene, Component) {
    type.Field("newTimeScale", &gvDemoScene::newTimeScale);
    type.Field("timeScaleStep", &gvDemoScene::timeScaleStep);
    type.Field("character", &gvDemoScene::character);
    type.Field("isFreezedAnimator", &gvDemoScene::isFreezedAnimator);
    type.Field("lastAnimatorSpeed", &gvDemoScene::lastAnimatorSpeed);
    type.Operation("TimeScaleUp", &gvDemoScene::TimeScaleUp);
    type.Operation("TimeScaleDown", &gvDemoScene::TimeScaleDown);
}

}  // namespace varn
