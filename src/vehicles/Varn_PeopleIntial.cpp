/*
 * Makes one pooled person per template at start and later puts one at a time onto a street node
 * that other code has added to `paths`. OnCreate prepares a private random sequence, OnStart
 * builds the pool and delays Wave, and Wave starts the repeating SpawnCheck that does the moving.
 * The pool, the node list and the time of the last attempt are the shared state between those
 * checks. OnCreate has to come before OnStart, because the first draw already uses the private
 * sequence.
 */
#include "vehicles/Varn_PeopleIntial.h"

#include "missions/WorldRig.h"
#include "packages/ai/CombatAIController.h"
#include "packages/ai/MeleeAIController.h"
#include "packages/ai/ShooterAIController.h"
#include "packages/character/HealthComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"

namespace varn {

Ref<Varn_PeopleIntial> Varn_PeopleIntial::instance;
int Varn_PeopleIntial::enemyCurrent = 0;

void Varn_PeopleIntial::ResetClassState() {
    enemyCurrent = 0;
}

void Varn_PeopleIntial::OnCreate() {
    // InitState overwrites the one generator the whole game shares, so its state is saved first
    // and put back once the private sequence has been seeded.
    instance = Ref<Varn_PeopleIntial>(this);
    paths.reserve(kPathCapacity);
    const Random::State game = Random::GetState();
    Random::InitState(kSeed);
    random_ = Random::GetState();
    Random::SetState(game);
}

// Swaps the private sequence in, draws, stores the advanced state and swaps the game's state back.
// `count` must be above zero, so callers test their list for emptiness first.
int Varn_PeopleIntial::Pick(int count) {
    const Random::State game = Random::GetState();
    Random::SetState(random_);
    const int picked = Random::Range(0, count);
    random_ = Random::GetState();
    Random::SetState(game);
    return picked;
}

// The order decides which controller wins when a person carries more than one; the result is null
// when there is none.
AIController* Varn_PeopleIntial::FirstAI(const SceneObject& person) {
    if (auto* melee = person.GetComponent<MeleeAIController>()) return melee;
    if (auto* shooter = person.GetComponent<ShooterAIController>()) return shooter;
    return person.GetComponent<CombatAIController>();
}

void Varn_PeopleIntial::GiveWaypointArea(AIController& ai) const {
    // The AI package walks a list of waypoints: the area's children, in order.
    ai.waypoints.clear();
    const SceneObject* area = Waypoint_Area.Get();
    if (area == nullptr) return;
    ai.waypoints.reserve(area->Children().size());
    for (const SceneObject* point : area->Children()) ai.waypoints.push_back(point->Self());
}

// Wraps at the end: with 4 waypoints, a node at index 3 sends the person to (3 + 1) % 4 = 0. A
// node outside the list leaves currentWaypoint as it was.
void Varn_PeopleIntial::WalkOnFrom(SceneObject& person, const SceneObject& node) const {
    // A person put down on a waypoint of the area walks on to the next one rather than back
    // to the first.
    AIController* ai = FirstAI(person);
    if (ai == nullptr) return;
    const int count = static_cast<int>(ai->waypoints.size());
    for (int i = 0; i < count; ++i) {
        if (ai->waypoints[static_cast<std::size_t>(i)].Get() == &node) {
            ai->currentWaypoint = (i + 1) % count;
            return;
        }
    }
}

void Varn_PeopleIntial::MakePool() {
    Engine& engine = Object().OwnerEngine();
    const Transform& pose = GetTransform();
    // Sized like the templates up front, so slot i belongs to template i; an empty template leaves
    // an empty slot, which SpawnCheck passes over.
    land_pool.assign(land_enemies.size(), ObjectRef());
    for (std::size_t i = 0; i < land_enemies.size(); ++i) {
        if (!land_enemies[i]) continue;
        SceneObject& person = engine.Instantiate(*land_enemies[i], pose.Position(), pose.Rotation(), spawnerhub.Get());
        if (AIController* ai = FirstAI(person)) GiveWaypointArea(*ai);
        // Their physics is made with the pool, not when they first step out.
        Physics::Prepare(person);
        land_pool[i] = person.Self();
    }
}

void Varn_PeopleIntial::OnStart() {
    enemyCurrent = 0;
    MakePool();
    if (!land_pool.empty()) indexSpawn = Pick(static_cast<int>(land_pool.size()));
    timetemp = Time::GameTime();
    Invoke("Wave", t);
}

void Varn_PeopleIntial::Wave() {
    InvokeRepeating("SpawnCheck", 0.0f, kCheckPeriod);
}

// Null when there is no world or the form is out of range; SpawnCheck then skips the distance
// test.
SceneObject* Varn_PeopleIntial::HeroBody() const {
    WorldRig* world = WorldRig::Current();
    if (world == nullptr) return nullptr;
    const int form = WorldRig::HeroForm();
    if (form < 0 || form >= static_cast<int>(world->HeroModel.size())) return nullptr;
    return world->HeroModel[static_cast<std::size_t>(form)].Get();
}

void Varn_PeopleIntial::SpawnCheck() {
    // Delayed calls run on an inactive object too; a switched-off spawner moves nobody.
    if (!IsActiveAndEnabled()) return;
    if (paths.empty() || enemyCurrent >= landenemyCount || land_pool.empty()) return;
    const float now = Time::GameTime();
    if (now - timetemp <= timeSpawn) return;
    // Taken before the draws, so an attempt that fails below also waits out a whole timeSpawn,
    // though it keeps `paths`.
    timetemp = now;
    indexSpawn = Pick(static_cast<int>(land_pool.size()));
    SceneObject* node = paths[static_cast<std::size_t>(Pick(static_cast<int>(paths.size())))].Get();
    SceneObject* person = land_pool[static_cast<std::size_t>(indexSpawn)].Get();
    if (node == nullptr || person == nullptr) return;
    if (SceneObject* hero = HeroBody()) {
        // Measured from where the pooled person stands now, not from the chosen node.
        const float distance = (person->GetTransform().Position() - hero->GetTransform().Position()).Length();
        if (distance <= kHeroClearance) return;
    }
    // Placed before being activated, so the person never appears at the old spot.
    person->GetTransform().SetPositionAndRotation(node->GetTransform().Position(), Quat::Identity());
    person->SetActive(true);
    if (auto* health = person->GetComponent<HealthComponent>()) health->ResetHealth();
    WalkOnFrom(*person, *node);
    paths.clear();
}

VARN_REGISTER(Varn_PeopleIntial, Component) {
    type.Field("land_pool", &Varn_PeopleIntial::land_pool);
    type.Field("spawnerhub", &Varn_PeopleIntial::spawnerhub);
    type.Field("Waypoint_Area", &Varn_PeopleIntial::Waypoint_Area);
    type.Field("paths", &Varn_PeopleIntial::paths);
    type.Field("timeSpawn", &Varn_PeopleIntial::timeSpawn);
    type.Field("landenemyCount", &Varn_PeopleIntial::landenemyCount);
    type.Property("enemyCurrent", &Varn_PeopleIntial::EnemyCurrent, &Varn_PeopleIntial::SetEnemyCurrent);
    type.Field("t", &Varn_PeopleIntial::t);
    type.Field("timetemp", &Varn_PeopleIntial::timetemp);
    type.Field("indexSpawn", &Varn_PeopleIntial::indexSpawn);
    // These names must match the strings given to Invoke and InvokeRepeating.
    type.Operation("Wave", &Varn_PeopleIntial::Wave);
    type.Operation("SpawnCheck", &Varn_PeopleIntial::SpawnCheck);
    type.Instance(&Varn_PeopleIntial::instance);
}

}  // namespace varn
