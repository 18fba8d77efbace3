/*
 * Small stateless helpers for animals: picking points on the navigation mesh, turning, animator
 * flags and health bars. Helpers taking a pointer accept null, where writes do nothing and
 * questions answer false.
 */
#include "animalmode/WildlifeKit.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace varn::wildlife {

bool RandomNavPoint(const Vec3& centre, float radius, Vec3& point) {
    // The mesh search may add another radius to the offset, so with radius 10 the result can lie
    // up to 20 from the centre.
    const Vec3 candidate = centre + Random::InsideUnitSphere() * radius;
    NavMeshHit hit;
    if (!Engine::Current().Service<NavMeshService>().SamplePosition(candidate, radius, hit)) return false;
    point = hit.position;
    return true;
}

void TurnTowards(Transform& transform, const Vec3& target, float factor) {
    Vec3 direction = target - transform.Position();
    direction.y = 0.0f;
    // A target straight above, below or at the same spot leaves no horizontal direction to look
    // along, so the rotation is kept.
    if (direction.SqrLength() < 1e-8f) return;
    const Quat wanted = Quat::LookRotation(direction.Normalized());
    transform.SetRotation(Quat::Slerp(transform.Rotation(), wanted, factor));
}

void SetBool(Animator* animator, const char* name, bool value) {
    if (animator && animator->IsActiveAndEnabled() && animator->HasController()) animator->SetBool(name, value);
}

bool GetBool(const Animator* animator, const char* name) {
    return animator && animator->HasController() && animator->GetBool(name);
}

void Freeze(Rigidbody* body) {
    if (body) body->constraints = RigidbodyConstraints::FreezeAll;
}

void FillHealth(Slider* bar) {
    if (!bar) return;
    // A bar ending at 250 keeps that range and is filled to 100 only.
    if (bar->MaxValue() < 100.0f) bar->SetMaxValue(100.0f);
    bar->SetValue(100.0f);
}

bool LowerHealth(Slider* bar, int amount) {
    if (!bar) return false;
    bar->SetValue(bar->Value() - static_cast<float>(amount));
    // The value is read back after the write, so any limit the bar applies counts.
    return bar->Value() <= 0.0f;
}

}  // namespace varn::wildlife
