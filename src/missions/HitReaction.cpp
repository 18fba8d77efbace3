/*
 * Spreads a knockback over several frames and spawns blood where the hit landed. React stores the
 * whole push and the time left, and Update spends them bit by bit, so the total shift does not
 * depend on the frame rate.
 */
#include "missions/HitReaction.h"

#include "frontend/Varn_PSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace varn {

void HitReaction::React(Vec3 direction, Vec3 point) {
    Vec3 flat{direction.x, 0.0f, direction.z};
    const float length = flat.Length();
    // Dividing by the length makes the push exactly `knockback` long however long `direction` is.
    // A nearly vertical shot leaves no push, but still counts as a reaction.
    push_ = length > 1e-4f ? flat * (knockback / length) : Vec3{};
    remaining_ = seconds;
    ++reactions_;
    Varn_PSystem* effects = Varn_PSystem::ins.Get();
    if (effects == nullptr || kBloodEffect >= static_cast<int>(effects->Particles.size())) return;
    if (const PrefabRef& blood = effects->Particles[kBloodEffect])
        Object().OwnerEngine().Instantiate(*blood, point, Quat::Identity());
}

void HitReaction::Update() {
    if (remaining_ <= 0.0f || seconds <= 0.0f) return;
    // The last step is cut to the time left so that the shares add up to 1: at 0.15 s with frames
    // of 0.1 s, the steps take 2/3 and then 1/3 of the push.
    const float dt = Time::DeltaTime() < remaining_ ? Time::DeltaTime() : remaining_;
    remaining_ -= dt;
    Transform& pose = GetTransform();
    pose.SetPosition(pose.Position() + push_ * (dt / seconds));
}

VARN_REGISTER(HitReaction, Component) {
    type.Field("knockback", &HitReaction::knockback);
    type.Field("seconds", &HitReaction::seconds);
    type.Property("IsReeling", &HitReaction::IsReeling);
    type.Property("Reactions", &HitReaction::Reactions);
}

}  // namespace varn
