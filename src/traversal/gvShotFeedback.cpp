/*
 * Turns each reported shot into timed visuals and counters. Shot switches the flash and the tracer
 * on and stores the game time at which each has to go out; Update compares those times with the
 * clock and does the hiding. Disabling the component hides both at once, since the deadlines are
 * only checked in Update.
 */
#include "traversal/gvShotFeedback.h"

#include "missions/DamageManager.h"
#include "missions/HitReaction.h"
#include "missions/ImpactEffects.h"
#include "packages/character/HealthComponent.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/LineRenderer.h"

namespace varn {

// The damage manager has to sit on the struck object itself, while health is also searched for
// through its parents, so a limb below a character counts.
bool gvShotFeedback::CanBeHurt(const SceneObject& struck) {
    return struck.GetComponent<DamageManager>() != nullptr || struck.GetComponentInParent<HealthComponent>() != nullptr;
}

void gvShotFeedback::Shot(Vec3 end, Vec3 normal, SceneObject* struck) {
    ++shots_;
    const float now = Time::GameTime();
    if (SceneObject* flash = muzzleFlash.Get()) {
        flash->SetActive(true);
        // A new shot moves the deadline on: shots at 1.00 and 1.04 keep the flash lit until 1.10.
        flashUntil_ = now + kFlashSeconds;
    }
    const SceneObject* from = muzzle.Get();
    if (LineRenderer* line = tracer.Get(); line != nullptr && from != nullptr) {
        line->SetPositionCount(2);
        line->SetPosition(0, from->GetTransform().Position());
        line->SetPosition(1, end);
        line->Object().SetActive(true);
        tracerUntil_ = now + kTracerSeconds;
    }
    if (struck == nullptr) return;
    ImpactEffects::Play(struck, end, normal);
    // Scenery has had its impact effect by now, but it counts as no hit and gets no reaction.
    if (!CanBeHurt(*struck)) return;
    ++hits_;
    lastHitTime_ = now;
    if (auto* reaction = struck->GetComponent<HitReaction>()) {
        // Without a muzzle the push is measured from this component's own position. The vector is
        // not normalised, so its length is the distance to the hit.
        const Vec3 origin = from != nullptr ? from->GetTransform().Position() : GetTransform().Position();
        reaction->React(end - origin, end);
    }
}

bool gvShotFeedback::TracerShown() const {
    const LineRenderer* line = tracer.Get();
    return line != nullptr && line->Object().ActiveSelf();
}

void gvShotFeedback::Update() {
    const float now = Time::GameTime();
    if (SceneObject* flash = muzzleFlash.Get(); flash != nullptr && flash->ActiveSelf() && now >= flashUntil_)
        flash->SetActive(false);
    if (LineRenderer* line = tracer.Get(); line != nullptr && line->Object().ActiveSelf() && now >= tracerUntil_)
        line->Object().SetActive(false);
}

void gvShotFeedback::OnDisable() {
    Hide();
}

void gvShotFeedback::Hide() {
    if (SceneObject* flash = muzzleFlash.Get()) flash->SetActive(false);
    if (LineRenderer* line = tracer.Get()) line->Object().SetActive(false);
}

VARN_REGISTER(gvShotFeedback, Component) {
    type.Field("muzzle", &gvShotFeedback::muzzle);
    type.Field("muzzleFlash", &gvShotFeedback::muzzleFlash);
    type.Field("tracer", &gvShotFeedback::tracer);
    type.Property("Shots", &gvShotFeedback::Shots);
    type.Property("Hits", &gvShotFeedback::Hits);
    type.Property("TracerShown", &gvShotFeedback::TracerShown);
}

}  // namespace varn
