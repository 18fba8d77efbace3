#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace varn {

class Animator;
class SceneObject;
struct Quat;
struct Vec3;

// The open world's effects: the coin bursts of a collected pickup and the particle effects
// of hits and wrecks, copied from these templates where they happen. Entries of `Particles`
// the game uses: 3 smoke, 4 explosion, 5 bullet impact, 7 metal scrape.
class Varn_PSystem : public Component {
    VARN_COMPONENT(Varn_PSystem)

    static constexpr int kSmoke = 3;
    static constexpr int kExplosion = 4;
    static constexpr int kBulletImpact = 5;
    static constexpr int kMetalScrape = 7;
    static constexpr int kAnimalSelectionScene = 4;

    static Ref<Varn_PSystem> ins;

    // The hero models and their animators, by hero form index.
    std::vector<ObjectRef> PlayerModel;
    std::vector<Ref<Animator>> Player;
    // Where each magic effect starts, per hero form 0..4, by effect number.
    std::vector<ObjectRef> MorvaAnchors, YetiAnchors, BullAnchors, TigerAnchors, RealAnchors;
    std::vector<PrefabRef> Particles;
    std::vector<PrefabRef> CoinParticles;
    std::vector<std::string> animationClip;

    // The state the hero's next generic action plays, set by MagicFireAnimation.
    static std::string genericAnimationState;
    // Back to the values a fresh process starts with: a new game begins (never a scene load).
    static void ResetClassState();

    void OnCreate() override;
    void OnEnable() override;

    void MagicFireAnimation(int ani_no);
    void MagicFireStart(int magic_no);
    void MagicFireStop(int magic_stop);
    // The home activities, each a toggle: 0 sleep, 1 sit, 2 shower, 3 pee.
    void Housefn(int houseno);
    void YetiPlayer();
    void BullPlayer();

    // An active copy of an entry at a pose; null (and an error naming the list) for an
    // index outside the list, null for an empty entry.
    SceneObject* SpawnCoin(int index, const Vec3& position, const Quat& rotation) const;
    SceneObject* SpawnParticle(int index, const Vec3& position, const Quat& rotation) const;

    // The open world's way into the animal mode: its creature selection, build scene 4.
    void Morva();

    int CoinParticleCount() const { return static_cast<int>(CoinParticles.size()); }
    int ParticleCount() const { return static_cast<int>(Particles.size()); }

private:
    const std::vector<ObjectRef>* AnchorsOf(int form) const;
    ObjectRef magicfire;

    SceneObject* Spawn(const std::vector<PrefabRef>& list, const char* listName, int index, const Vec3& position,
                       const Quat& rotation) const;
};

}  // namespace varn
