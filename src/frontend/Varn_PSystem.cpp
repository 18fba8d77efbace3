/*
 * Keeps one reachable instance of the effects component and makes active copies of its effect
 * templates at a given pose. SpawnCoin and SpawnParticle differ only in the list they hand to
 * Spawn, which does the checks and the copying. MagicFireStart, registered here with the rest,
 * comes in through SpawnParticle and so gets the same checks.
 */
#include "frontend/Varn_PSystem.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

Ref<Varn_PSystem> Varn_PSystem::ins;

void Varn_PSystem::OnCreate() {
    ins = Ref<Varn_PSystem>(this);
}

// Takes ins again on each enable, so with several instances the last one enabled is the one
// reached.
void Varn_PSystem::OnEnable() {
    ins = Ref<Varn_PSystem>(this);
}

SceneObject* Varn_PSystem::SpawnCoin(int index, const Vec3& position, const Quat& rotation) const {
    return Spawn(CoinParticles, "CoinParticles", index, position, rotation);
}

SceneObject* Varn_PSystem::SpawnParticle(int index, const Vec3& position, const Quat& rotation) const {
    return Spawn(Particles, "Particles", index, position, rotation);
}

SceneObject* Varn_PSystem::Spawn(const std::vector<PrefabRef>& list, const char* listName, int index,
                                 const Vec3& position, const Quat& rotation) const {
    // The sign test comes first: a negative index cast to size_t would become a huge one. With 8
    // entries, 0 to 7 pass and 8 logs an error.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Error(std::string("Varn_PSystem: ") + listName + " has no entry " + std::to_string(index));
        return nullptr;
    }
    const PrefabRef& entry = list[static_cast<std::size_t>(index)];
    // An empty slot is accepted quietly, so callers must test the result for null.
    if (!entry) return nullptr;
    SceneObject& copy = Object().OwnerEngine().Instantiate(*entry, position, rotation);
    // Makes the copy show even if its template is kept inactive.
    copy.SetActive(true);
    return &copy;
}

void Varn_PSystem::Morva() { Engine::Current().LoadScene(kAnimalSelectionScene); }

VARN_REGISTER(Varn_PSystem, Component) {
    type.Field("PlayerModel", &Varn_PSystem::PlayerModel);
    type.Field("Player", &Varn_PSystem::Player);
    type.Field("MorvaAnchors", &Varn_PSystem::MorvaAnchors);
    type.Field("YetiAnchors", &Varn_PSystem::YetiAnchors);
    type.Field("BullAnchors", &Varn_PSystem::BullAnchors);
    type.Field("TigerAnchors", &Varn_PSystem::TigerAnchors);
    type.Field("RealAnchors", &Varn_PSystem::RealAnchors);
    type.Operation("MagicFireAnimation", &Varn_PSystem::MagicFireAnimation);
    type.Operation("MagicFireStart", &Varn_PSystem::MagicFireStart);
    type.Operation("MagicFireStop", &Varn_PSystem::MagicFireStop);
    type.Operation("Housefn", &Varn_PSystem::Housefn);
    type.Operation("YetiPlayer", &Varn_PSystem::YetiPlayer);
    type.Operation("BullPlayer", &Varn_PSystem::BullPlayer);
    type.Property("CoinParticleCount", &Varn_PSystem::CoinParticleCount);
    type.Property("ParticleCount", &Varn_PSystem::ParticleCount);
    type.Operation("Morva", &Varn_PSystem::Morva);
    type.Instance(&Varn_PSystem::ins);
}

}  // namespace varn
