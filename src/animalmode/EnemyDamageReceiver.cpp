/*
 * Takes hits for an enemy and carries it from the last one to its removal. EnemyDefaultDamage
 * lowers the health and the bar, and calls Die once nothing is left; Die stops the body and, in
 * two of the modes, starts the timed Death sequence. OnStart has to run before ResetNonAITarget,
 * which puts back the health, layer and tag stored there.
 */
#include "animalmode/EnemyDamageReceiver.h"

#include <algorithm>
#include <cmath>

#include "animalmode/Ulk_GameManager.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace varn {
namespace {

// The level music dips and comes back as a share of the saved music volume, so music that
// was switched off stays off.
void SetMusicVolume(float volume) {
    Ulk_GameManager* manager = Ulk_GameManager::instance.Get();
    if (!manager) return;
    const float raw = keys::Read(keys::bgvolume);
    // NaN is replaced before clamping because std::clamp would let it through. With a saved volume
    // of 0.5, a request for 0.1 plays at 0.05 and one for 0.8 at 0.4.
    const float saved = std::isnan(raw) ? 1.0f : std::clamp(raw, 0.0f, 1.0f);
    if (AudioSource* music = manager->gamePlayMusic.Get()) music->volume = volume * saved;
}

}  // namespace

Ref<EnemyDamageReceiver> EnemyDamageReceiver::instance;

VARN_REGISTER(EnemyDamageReceiver, Component) {
    type.Field("Health", &EnemyDamageReceiver::Health);
    type.Field("StartingTag", &EnemyDamageReceiver::StartingTag);
    type.Field("StartingLayer", &EnemyDamageReceiver::StartingLayer);
    type.Field("StartingHealth", &EnemyDamageReceiver::StartingHealth);
    type.Field("Healthbar", &EnemyDamageReceiver::Healthbar);
    type.Field("ParticleEffect", &EnemyDamageReceiver::ParticleEffect);
    type.Field("rb", &EnemyDamageReceiver::rb);
    type.Field("EnemyThis", &EnemyDamageReceiver::EnemyThis);
    type.Operation("EnemyDefaultDamage", &EnemyDamageReceiver::EnemyDefaultDamage);
    type.Operation("ResetNonAITarget", &EnemyDamageReceiver::ResetNonAITarget);
    type.Instance(&EnemyDamageReceiver::instance);
}

void EnemyDamageReceiver::OnCreate() {
    rb = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
}

// The shared instance is simply the enemy that started last, since each one overwrites it.
void EnemyDamageReceiver::OnStart() {
    instance = Ref<EnemyDamageReceiver>(this);
    StartingLayer = Object().Layer();
    StartingTag = Object().Tag();
    StartingHealth = Health;
}

void EnemyDamageReceiver::EnemyDefaultDamage(int DamageAmount) {
    // The amount is widened before its sign is flipped, because negating the lowest int would
    // overflow.
    Health = keys::Purse::Sum(Health, -static_cast<long long>(DamageAmount));
    if (Slider* bar = Healthbar.Get()) bar->SetValue(static_cast<float>(Health));
    if (Health <= 0) Die();
    Object().SetLayer(0);
    Object().SetTag("Untagged");
}

void EnemyDamageReceiver::Die() {
    Animator* animator = Object().GetComponent<Animator>();
    if (animator && animator->IsActiveAndEnabled() && animator->HasController()) {
        animator->SetBool("run", false);
        animator->SetBool("attack", false);
        animator->SetBool("die", true);
    }
    if (Slider* bar = Healthbar.Get()) bar->Object().SetActive(false);
    if (Rigidbody* body = rb.Get()) body->constraints = RigidbodyConstraints::FreezeAll;
    const int mode = keys::Read(keys::ModeNo);
    // In other modes the enemy keeps its death pose and frozen body, but this class neither plays
    // the effect and sound nor removes it.
    if (mode == 0 || mode == 1) StartSequence(Death());
}

// The music is turned up again before the object is destroyed, while the sequence still has an
// owner to run on.
Sequence EnemyDamageReceiver::Death() {
    if (SceneObject* effect = ParticleEffect.Get()) effect->SetActive(true);
    co_await WaitFrame();
    EnemyThis = Object().Self();
    SetMusicVolume(0.1f);
    if (AudioSource* sound = Object().GetComponent<AudioSource>()) sound->Play();
    co_await WaitSeconds(kRemovalSeconds);
    SetMusicVolume(0.8f);
    if (SceneObject* self = EnemyThis.Get()) Engine::Current().Destroy(*self);
}

void EnemyDamageReceiver::ResetNonAITarget() {
    Object().SetLayer(StartingLayer);
    Object().SetTag(StartingTag);
    Health = StartingHealth;
}

}  // namespace varn
