/*
 * Runs the fighting side of the player's creature: it keeps a list of enemies, aims at one and
 * lands blows. Update drops destroyed enemies, then aims at the nearest, then tries an armed
 * strike, so that strike goes to a target chosen in the same frame. One attack can hurt twice,
 * first at the press and again after AttackSequence has armed isAttack_ and the target is in
 * reach. In modes other than 0 and 1 the target is looked up by the tag "random" instead.
 */
#include "animalmode/Ulk_ThirdPerson.h"

#include <string>

#include "animalmode/EnemyDamageReceiver.h"
#include "animalmode/Ulk_GameManager.h"
#include "animalmode/Ulk_UiManager.h"
#include "keys/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/TypeRegistry.h"
#include "services/GameHooks.h"

namespace varn {
namespace {

void Show(const ObjectRef& object) {
    if (SceneObject* o = object.Get()) o->SetActive(true);
}

// The music player's extra animal track, when a music player is live in this scene.
SceneObject* WolfMusic() {
    // The music player is reached through its registered type and field name, so its class need
    // not be known here. A missing field or one of another kind gives null, and the callers then
    // leave the music alone.
    Component* player = GameHooks::Instance("MusicPlayer");
    if (!player) return nullptr;
    const FieldInfo* field = player->Type().FindField("wolfmusic");
    if (!field || field->kind != ValueKind::Object) return nullptr;
    const Value value = field->get(*player);
    const ObjectRef* object = std::get_if<ObjectRef>(&value);
    return object ? object->Get() : nullptr;
}

}  // namespace

Ref<Ulk_ThirdPerson> Ulk_ThirdPerson::instance;

VARN_REGISTER(Ulk_ThirdPerson, Component) {
    type.Field("Enemy", &Ulk_ThirdPerson::Enemy);
    type.Field("CheckPointBlast", &Ulk_ThirdPerson::CheckPointBlast);
    type.Field("coinParticle", &Ulk_ThirdPerson::coinParticle);
    type.Field("enemyTag", &Ulk_ThirdPerson::enemyTag);
    type.Field("enemies", &Ulk_ThirdPerson::enemies);
    type.Field("DeathCount", &Ulk_ThirdPerson::DeathCount);
    type.Field("spawnPoints", &Ulk_ThirdPerson::spawnPoints);
    type.Field("swordSlash", &Ulk_ThirdPerson::swordSlash);
    type.Field("swordSlash2", &Ulk_ThirdPerson::swordSlash2);
    type.Field("GroundHit", &Ulk_ThirdPerson::GroundHit);
    type.Field("JumpSlash", &Ulk_ThirdPerson::JumpSlash);
    type.Property("isAttack", &Ulk_ThirdPerson::IsAttack);
    type.Property("EnemytoKill", &Ulk_ThirdPerson::EnemytoKill);
    type.Property("enemyCount", &Ulk_ThirdPerson::EnemyCount);
    type.Operation("MainAttackWolf", &Ulk_ThirdPerson::MainAttackWolf);
    type.Operation("JumpBtnEffect", &Ulk_ThirdPerson::JumpBtnEffect);
    type.Operation("HitWolf", &Ulk_ThirdPerson::HitWolf);
    type.Operation("TigerDeath", &Ulk_ThirdPerson::TigerDeath);
    type.Operation("AnimalDeath", &Ulk_ThirdPerson::AnimalDeath);
    type.Operation("TrueBool", &Ulk_ThirdPerson::TrueBool);
    type.Operation("RemoveDestroyedEnemies", &Ulk_ThirdPerson::RemoveDestroyedEnemies);
    type.Operation("SpawnPlayerAtRandomPosition", &Ulk_ThirdPerson::SpawnPlayerAtRandomPosition);
    type.Operation("offset", &Ulk_ThirdPerson::offset);
    type.Instance(&Ulk_ThirdPerson::instance);
}

void Ulk_ThirdPerson::OnStart() {
    instance = Ref<Ulk_ThirdPerson>(this);
    started_ = true;
    const int mode = keys::Read(keys::ModeNo);
    if (mode == 0 || mode == 1) {
        std::vector<SceneObject*> found;
        Engine::Current().FindAllWithTag(enemyTag, found);
        enemies.clear();
        enemies.reserve(found.size() + 64);
        for (SceneObject* enemy : found) enemies.push_back(enemy->Self());
    } else {
        // The list is not filled in these modes, and PickNearest leaves Enemy alone as long as
        // enemies has no live entry.
        enemytoKill_ = ObjectRef(Engine::Current().FindWithTag("random"));
        Enemy = enemytoKill_;
    }
}

void Ulk_ThirdPerson::Update() {
    RemoveDestroyedEnemies();
    PickNearest();
    LandPendingStrike();
}

void Ulk_ThirdPerson::RemoveDestroyedEnemies() {
    // Walking from the back means an erase shifts just the entries already visited; counting up
    // would skip the one after an erased entry.
    for (std::size_t i = enemies.size(); i-- > 0;) {
        if (!enemies[i]) enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Counted after the clean-up, so destroyed enemies do not hold back the refill. A batch can
    // add fewer than kEndlessBatch, since a spawn that draws an empty place or prefab adds
    // nothing; if the list is still low, the next frame tries again.
    if (keys::Read(keys::ModeNo) == 1 && static_cast<int>(enemies.size()) <= kEndlessLow) {
        for (int i = 0; i < kEndlessBatch; ++i) SpawnPlayerAtRandomPosition();
    }
}

void Ulk_ThirdPerson::PickNearest() {
    if (!started_) return;
    const Vec3 from = GetTransform().Position();
    SceneObject* nearest = nullptr;
    float best = 0.0f;
    for (const ObjectRef& entry : enemies) {
        SceneObject* enemy = entry.Get();
        if (!enemy) continue;
        const float distance = Vec3::Distance(from, enemy->GetTransform().Position());
        // Strictly nearer: on equal distances the earlier entry stays.
        if (!nearest || distance < best) {
            nearest = enemy;
            best = distance;
        }
    }
    if (nearest) Enemy = nearest->Self();
}

SceneObject* Ulk_ThirdPerson::Target() const {
    return Enemy.Get();
}

// A strike lands on what the creature faces: a target beside or behind it is missed (one
// that stands against it counts as in front whichever way it turned).
bool Ulk_ThirdPerson::InFront(const SceneObject& target) const {
    Vec3 toTarget = target.GetTransform().Position() - GetTransform().Position();
    toTarget.y = 0.0f;
    if (toTarget.Length() <= kTouchRange) return true;
    Vec3 forward = GetTransform().Forward();
    forward.y = 0.0f;
    // Looking straight up or down leaves no flat direction to compare, so the target counts as in
    // front.
    if (forward.SqrLength() < 1e-6f) return true;
    // Both vectors have length 1, so the dot product is the cosine of the angle between them: 1
    // straight ahead, 0.5 at 60 degrees, 0 at the side. A larger kStrikeArcCos therefore means a
    // narrower arc.
    return Vec3::Dot(forward.Normalized(), toTarget.Normalized()) >= kStrikeArcCos;
}

bool Ulk_ThirdPerson::InReach(const SceneObject& target) const {
    return Vec3::Distance(GetTransform().Position(), target.GetTransform().Position()) < kStrikeRange &&
           InFront(target);
}

void Ulk_ThirdPerson::LandPendingStrike() {
    SceneObject* target = Target();
    if (!target || !isAttack_ || !started_) return;
    if (!InReach(*target)) return;
    Log::Info("Attack 1");
    if (EnemyDamageReceiver* receiver = target->GetComponent<EnemyDamageReceiver>()) {
        receiver->EnemyDefaultDamage(kStrikeDamage);
    }
    // The strike is spent even on a target without a receiver. Until this point it stays armed, so
    // it can land many frames later, when a target comes into reach, unless a new attack disarms
    // it first.
    isAttack_ = false;
}

void Ulk_ThirdPerson::PlayState(const char* state) {
    Animator* animator = Object().GetComponent<Animator>();
    // The last argument starts the state from its beginning, so a repeated attack plays over
    // again.
    if (animator && animator->IsActiveAndEnabled() && animator->HasController()) animator->Play(state, -1, 0.0f);
}

void Ulk_ThirdPerson::MainAttackWolf() {
    PlayState("Attack");
    // An earlier press's sequence keeps running: each one ends by arming the strike.
    StartSequence(AttackSequence());
    SceneObject* target = Target();
    if (!target) return;
    Log::Info("Attack 4");
    const float distance = Vec3::Distance(GetTransform().Position(), target->GetTransform().Position());
    // This blow lands at the press and does not depend on isAttack_; the later strike is added to
    // it.
    if (InReach(*target)) {
        Log::Info(std::to_string(distance));
        if (EnemyDamageReceiver* receiver = target->GetComponent<EnemyDamageReceiver>()) {
            receiver->EnemyDefaultDamage(kPressDamage);
        }
    }
}

Sequence Ulk_ThirdPerson::AttackSequence() {
    isAttack_ = false;
    co_await WaitSeconds(0.5f);
    Show(GroundHit);
    co_await WaitSeconds(0.8f);
    // Armed 0.5 + 0.8 = 1.3 seconds after the sequence began, for LandPendingStrike to use. It is
    // a single flag, so two sequences that end before a blow lands yield one strike, not two.
    isAttack_ = true;
}

void Ulk_ThirdPerson::JumpBtnEffect() {
    StartSequence(JumpEffect());
}

Sequence Ulk_ThirdPerson::JumpEffect() {
    co_await WaitSeconds(0.9f);
    Show(JumpSlash);
}

void Ulk_ThirdPerson::HitWolf() {
    PlayState("Hit_M");
    if (SceneObject* music = WolfMusic()) music->SetActive(true);
    // The text must match the operation registered above, or the music would not be switched off
    // again.
    Invoke("offset", 7.0f);
}

void Ulk_ThirdPerson::offset() {
    if (SceneObject* music = WolfMusic()) music->SetActive(false);
}

void Ulk_ThirdPerson::TigerDeath() {
    PlayState("Death");
    if (Ulk_GameManager* manager = Ulk_GameManager::instance.Get()) {
        if (!manager->PlayerCanvas.empty()) {
            if (SceneObject* hud = manager->PlayerCanvas[0].Get()) hud->SetActive(false);
        }
    }
    StartSequence(LevelFailed());
}

Sequence Ulk_ThirdPerson::LevelFailed() {
    // Leaves two seconds for the death animation before the failure screen.
    co_await WaitSeconds(2.0f);
    if (Ulk_UiManager* ui = Ulk_UiManager::instance.Get()) ui->Ulk_LevelFailed();
}

void Ulk_ThirdPerson::AnimalDeath() {
    StartSequence(RetargetNextFrame());
}

Sequence Ulk_ThirdPerson::RetargetNextFrame() {
    // The frame's wait gives an animal that is being destroyed time to leave the scene, so the tag
    // search does not pick it again. If none is left, Enemy becomes empty and attacks find no
    // target.
    co_await WaitFrame();
    enemytoKill_ = ObjectRef(Engine::Current().FindWithTag("random"));
    Enemy = enemytoKill_;
}

void Ulk_ThirdPerson::SpawnPlayerAtRandomPosition() {
    if (spawnPoints.empty() || enemyTemplates.empty()) return;
    // The upper end is exclusive, so the draw stays a valid index; the check for empty lists above
    // keeps the range from being empty.
    const int point = Random::Range(0, static_cast<int>(spawnPoints.size()));
    const int kind = Random::Range(0, static_cast<int>(enemyTemplates.size()));
    Log::Info("Random Tranform::" + std::to_string(point) + "::Random Enemy::" + std::to_string(kind));
    SceneObject* at = spawnPoints[static_cast<std::size_t>(point)].Get();
    const PrefabRef& prefab = enemyTemplates[static_cast<std::size_t>(kind)];
    if (!at || !prefab) return;
    SceneObject& enemy =
        Engine::Current().Instantiate(*prefab, at->GetTransform().Position(), at->GetTransform().Rotation());
    // The tag search that fills the list runs once, in OnStart, so a spawned enemy has to be added
    // here for PickNearest to see it and for the refill count to include it.
    enemies.push_back(enemy.Self());
}

}  // namespace varn
