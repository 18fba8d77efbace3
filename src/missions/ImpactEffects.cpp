/*
 * Picks an effect prefab by what was struck and places a copy of it in the world. Play and Blast
 * both go through Copy, which looks the prefab up in the live particle list and gives null when
 * the effect system, the entry or its prefab is absent.
 */
#include "missions/ImpactEffects.h"

#include "frontend/Varn_PSystem.h"
#include "missions/ImpactSurface.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace varn {

namespace {
constexpr const char* kMetalTag = "Metal";
}  // namespace

bool ImpactEffects::IsMetal(const SceneObject* hit) {
    // The nearest object that settles the question wins: an ImpactSurface of another material ends
    // the climb, even below a parent tagged as metal. A null hit counts as not metal.
    for (const SceneObject* up = hit; up != nullptr; up = up->Parent()) {
        if (up->CompareTag(kMetalTag)) return true;
        if (const auto* surface = up->GetComponent<ImpactSurface>()) return surface->material == ImpactSurface::kMetal;
    }
    return false;
}

SceneObject* ImpactEffects::Copy(Engine& engine, int entry, Vec3 at, Quat rotation) {
    Varn_PSystem* effects = Varn_PSystem::ins.Get();
    if (effects == nullptr || entry >= static_cast<int>(effects->Particles.size())) return nullptr;
    const PrefabRef& effect = effects->Particles[static_cast<std::size_t>(entry)];
    if (!effect) return nullptr;
    return &engine.Instantiate(*effect, at, rotation);
}

SceneObject* ImpactEffects::Play(const SceneObject* hit, Vec3 point, Vec3 normal) {
    Varn_PSystem* effects = Varn_PSystem::ins.Get();
    if (effects == nullptr) return nullptr;
    const int entry = IsMetal(hit) ? Varn_PSystem::kMetalScrape : Varn_PSystem::kBulletImpact;
    // A normal of almost no length gives no direction to face, so the effect stays unrotated.
    const Quat facing = normal.SqrLength() > 1e-6f ? Quat::LookRotation(normal) : Quat::Identity();
    return Copy(effects->Object().OwnerEngine(), entry, point, facing);
}

void ImpactEffects::Blast(Engine& engine, Vec3 at) {
    Copy(engine, Varn_PSystem::kExplosion, at, Quat::Identity());
    Copy(engine, Varn_PSystem::kSmoke, at + Vec3::Up(), Quat::Identity());
}

}  // namespace varn
