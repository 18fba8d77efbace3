/*
 * Carries out shooting and reloading for a list of guns. Both act on the weapon that
 * currentWeaponIndex selects and are paced by two timers that Update counts down: shotTimer spaces
 * the shots, reloadTimer delays filling the clip. Ammunition and damage values stay with the
 * ShooterWeapon, while this code decides when they are used. Listeners are told after a shot and
 * after a finished reload.
 */
#include "packages/character/ShooterManager.h"

#include "packages/character/CharacterAnimatorParameters.h"
#include "packages/character/DamageRecord.h"
#include "packages/character/HealthComponent.h"
#include "packages/character/ShooterWeapon.h"
#include "platform/animation/Animator.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace varn {

VARN_REGISTER(ShooterManager, Component) {
    type.Field("weapons", &ShooterManager::weapons);
    type.Field("currentWeaponIndex", &ShooterManager::currentWeaponIndex);
    type.Field("isWeaponInHand", &ShooterManager::isWeaponInHand);
    type.Field("allowHipFire", &ShooterManager::allowHipFire);
    type.Field("allowWeakAttackWithHolsteredWeapon", &ShooterManager::allowWeakAttackWithHolsteredWeapon);
    type.Field("allowStrongAttackWithHolsteredWeapon", &ShooterManager::allowStrongAttackWithHolsteredWeapon);
    type.Field("allowBlockWithHolsteredWeapon", &ShooterManager::allowBlockWithHolsteredWeapon);
    type.Field("isReloading", &ShooterManager::isReloading);
    type.Operation("Reload", &ShooterManager::Reload);
    type.Operation("SetCurrentWeapon", &ShooterManager::SetCurrentWeapon);
}

void ShooterManager::OnStart() {
    // A list filled in beforehand is kept as it is; otherwise the order of the search becomes the
    // order that currentWeaponIndex counts in.
    if (!weapons.empty()) return;
    std::vector<ShooterWeapon*> found;
    Object().GetComponentsInChildren(found, true);
    for (ShooterWeapon* weapon : found) weapons.emplace_back(weapon);
}

ShooterWeapon* ShooterManager::CurrentWeapon() const {
    // With two guns, 0 and 1 select one, while -1 and 2 give null, so callers must test the
    // result.
    if (currentWeaponIndex < 0 || currentWeaponIndex >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(currentWeaponIndex)].Get();
}

void ShooterManager::SetCurrentWeapon(int index) {
    currentWeaponIndex = index;
    // Drops a running reload, since Update would otherwise finish it on the newly selected gun.
    // shotTimer is kept, so the pause after the last shot carries over to the new gun.
    isReloading = false;
}

void ShooterManager::Update() {
    const float dt = Time::DeltaTime();
    shotTimer = MathUtil::Max(shotTimer - dt, 0.0f);
    if (!isReloading) return;
    reloadTimer -= dt;
    if (reloadTimer <= 0.0f) FinishReload();
}

bool ShooterManager::CanShoot() const {
    const ShooterWeapon* weapon = CurrentWeapon();
    return weapon != nullptr && !isReloading && shotTimer <= 0.0f && weapon->HasAmmo();
}

bool ShooterManager::IsOwnCollider(const RaycastHit& hit) const {
    if (hit.collider == nullptr) return false;
    const SceneObject& other = hit.collider->Object();
    return &other == &Object() || other.IsDescendantOf(Object());
}

bool ShooterManager::Shoot(const Vec3& origin, const Vec3& direction, RaycastHit& hit) {
    ShooterWeapon* weapon = CurrentWeapon();
    // Reset first, so that a refused shot or a miss does not leave the caller's old hit data in
    // place.
    hit = RaycastHit{};
    // The order matters: CanShoot rejects a missing weapon before it is dereferenced, and a round
    // is used only once the other conditions hold.
    if (!CanShoot() || !weapon->UseAmmo()) return false;
    // fireRate is a pause in seconds, not shots per second: 0.1 allows at most about ten shots a
    // second. A miss costs the same pause.
    shotTimer = weapon->fireRate;
    const int count = Physics::RaycastNonAlloc(origin, direction, shotHits_, kShotHitCapacity, weapon->range,
                                               weapon->hitLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        // A ray from a camera behind the character can pass through the character's own colliders,
        // so these are skipped. They still take up places in the buffer of eight hits.
        if (IsOwnCollider(shotHits_[i])) continue;
        hit = shotHits_[i];
        break;
    }
    if (hit.collider != nullptr) {
        // The collider may sit on a child of the object that has the health component. Scenery
        // without one still counts as the hit but takes no damage.
        if (HealthComponent* target = hit.collider->Object().GetComponentInParent<HealthComponent>()) {
            DamageRecord damage(weapon->RollDamage());
            damage.sender = Object().Self();
            damage.receiver = target->Object().Self();
            damage.hitPosition = hit.point;
            damage.damageType = "shot";
            target->TakeDamage(damage);
        }
    }
    if (Animator* animator = Object().GetComponentInChildren<Animator>(true)) {
        if (animator->HasParameter(CharacterAnimatorParameters::Shot))
            animator->SetTrigger(CharacterAnimatorParameters::Shot);
    }
    onShot.Invoke(*weapon);
    return true;
}

void ShooterManager::Reload() {
    ShooterWeapon* weapon = CurrentWeapon();
    // Refusing while a reload runs keeps repeated presses from restarting its timer.
    if (weapon == nullptr || isReloading || !weapon->CanReload()) return;
    isReloading = true;
    reloadTimer = weapon->reloadTime;
    if (Animator* animator = Object().GetComponentInChildren<Animator>(true)) {
        if (animator->HasParameter(CharacterAnimatorParameters::Reload))
            animator->SetTrigger(CharacterAnimatorParameters::Reload);
    }
}

void ShooterManager::FinishReload() {
    // Cleared before the event, so a listener sees the reload as over and can start another.
    isReloading = false;
    reloadTimer = 0.0f;
    if (ShooterWeapon* weapon = CurrentWeapon()) {
        weapon->FillClip();
        onReloadFinished.Invoke(*weapon);
    }
}

}  // namespace varn
