// The physics step of a city-sized world (500 buildings, 100 cars, 50 trigger volumes and the
// ground), stepped through the engine and, for comparison, the same world in bare Bullet.
// BM_CityStepRatio steps both by turns in one run and reports their cost per step and the ratio.
//
// The physics step of the real open world (the game's scene, built as the game builds it)
// against bare Bullet stepping the same shapes at the same poses: BM_OpenWorldStepRatio, with
// every dynamic body pushed about by the same forces in both worlds.
//
// The ground check of a character standing in that city: a ray and a sphere cast down from
// the middle of its capsule, as the character motor makes them every physics step, against a
// plain ray of the same length. BM_GroundCheckRatio reports both ways of leaving the
// character's own capsule out: by the query (before Bullet's narrow phase) and afterwards
// (the cast solves the capsule it starts in, and the hit is thrown away).

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include "CountingAllocator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenes.h"

namespace varn {
namespace {

constexpr float kStep = 0.02f;
constexpr int kBuildings = 500;
constexpr int kCars = 100;
constexpr int kTriggers = 50;
constexpr float kCarMass = 1000.0f;
constexpr float kBlock = 20.0f;  // building pitch; streets run between the rows
constexpr int kWarmUpSteps = 100;

struct Box {
    Vec3 centre;
    Vec3 size;
};

// The same layout for both worlds: buildings on a 25 x 20 grid, cars and trigger volumes in
// the streets between the rows.
struct CityLayout {
    std::vector<Box> buildings;
    std::vector<Box> cars;
    std::vector<Box> triggers;
    Box ground{{250.0f, -0.5f, 200.0f}, {600.0f, 1.0f, 500.0f}};

    CityLayout() {
        for (int i = 0; i < kBuildings; ++i) {
            const float height = 10.0f + static_cast<float>((i * 7) % 20);
            buildings.push_back(
                {{static_cast<float>(i % 25) * kBlock, height * 0.5f, static_cast<float>(i / 25) * kBlock},
                 {8.0f, height, 8.0f}});
        }
        for (int i = 0; i < kCars; ++i) {
            const float street = (static_cast<float>(i % 19) + 0.5f) * kBlock;
            cars.push_back({{static_cast<float>(i / 19) * 80.0f + 10.0f, 0.76f, street}, {4.0f, 1.5f, 1.8f}});
        }
        for (int i = 0; i < kTriggers; ++i) {
            const Box& car = cars[static_cast<std::size_t>(i * 2)];
            triggers.push_back({{car.centre.x + 6.0f, 2.0f, car.centre.z}, {6.0f, 4.0f, 6.0f}});
        }
    }
};

// Cars drive back and forth along their street: a force towards a swinging target speed.
Vec3 DrivingForce(int car, double time, Vec3 velocity) {
    const float target = 6.0f * static_cast<float>(std::sin(0.5 * time + 0.37 * car));
    return Vec3((target - velocity.x) * 10.0f, 0.0f, -velocity.z * 10.0f) * kCarMass;
}

// ---------------------------------------------------------------- through the engine

class Driver : public Component {
public:
    int index = 0;
    Rigidbody* body = nullptr;
    void PhysicsUpdate() override {
        body->AddForce(DrivingForce(index, Time::GameTimeExact() - kStep, body->velocity));
    }
};

struct EngineCity {
    Engine engine;

    EngineCity() {
        const CityLayout layout;
        engine.BeginBuild();
        AddStatic("ground", layout.ground, false);
        for (const Box& b : layout.buildings) AddStatic("building", b, false);
        for (const Box& b : layout.triggers) AddStatic("volume", b, true);
        for (std::size_t i = 0; i < layout.cars.size(); ++i) {
            SceneObject& car = engine.CreateObject("car");
            car.GetTransform().SetPosition(layout.cars[i].centre);
            car.AddComponent<BoxCollider>().size = layout.cars[i].size;
            Rigidbody& body = car.AddComponent<Rigidbody>();
            body.mass = kCarMass;
            Driver& driver = car.AddComponent<Driver>();
            driver.index = static_cast<int>(i);
            driver.body = &body;
        }
        engine.EndBuild();
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    void AddStatic(const char* name, const Box& box, bool trigger) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(box.centre);
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        collider.size = box.size;
        collider.isTrigger = trigger;
    }
    void Step() { engine.Step(kStep); }
};

// ---------------------------------------------------------------- bare Bullet

struct BulletCity {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> cars;
    double time = 0.0;

    BulletCity() {
        const CityLayout layout;
        // The same settings as the engine's world.
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        AddStatic(layout.ground, false);
        for (const Box& b : layout.buildings) AddStatic(b, false);
        for (const Box& b : layout.triggers) AddStatic(b, true);
        const float angularDamping = 1.0f - std::pow(1.0f / (1.0f + 0.05f * kStep), 1.0f / kStep);
        for (const Box& b : layout.cars) {
            auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(ToHalf(b.size)));
            btVector3 inertia;
            shape->calculateLocalInertia(kCarMass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(kCarMass, nullptr, shape.get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(b.centre.x, b.centre.y, b.centre.z));
            auto& body = cars.emplace_back(std::make_unique<btRigidBody>(info));
            body->setDamping(0.0f, angularDamping);
            world.addRigidBody(body.get());
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    static btVector3 ToHalf(Vec3 size) { return btVector3(size.x, size.y, size.z) * 0.5f; }
    void AddStatic(const Box& box, bool trigger) {
        auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(ToHalf(box.size)));
        auto& object = statics.emplace_back(std::make_unique<btCollisionObject>());
        object->setCollisionShape(shape.get());
        object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(box.centre.x, box.centre.y, box.centre.z)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    void Step() {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const btVector3& v = cars[i]->getLinearVelocity();
            const Vec3 force = DrivingForce(static_cast<int>(i), time, Vec3(v.x(), v.y(), v.z()));
            cars[i]->applyCentralForce(btVector3(force.x, force.y, force.z));
            cars[i]->activate(true);
        }
        world.stepSimulation(kStep, 0, kStep);
        time += kStep;
    }
    ~BulletCity() {
        for (auto& car : cars) world.removeRigidBody(car.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }
};

void BM_CityStep_Engine(benchmark::State& state) {
    EngineCity city;
    const long before = bench::HeapAllocations();
    for (auto _ : state) city.Step();
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                           static_cast<double>(state.iterations()));
    state.counters["contacts"] = static_cast<double>(city.engine.Service<PhysicsWorld>().ContactCount());
}
BENCHMARK(BM_CityStep_Engine)->Unit(benchmark::kMicrosecond);

void BM_CityStep_BareBullet(benchmark::State& state) {
    BulletCity city;
    for (auto _ : state) city.Step();
}
BENCHMARK(BM_CityStep_BareBullet)->Unit(benchmark::kMicrosecond);

// The calling thread's CPU time, so that other work on a busy machine does not count.
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// Both worlds under the same conditions in one run, taking turns in blocks of steps (so that
// each runs cache-warm, as the game's one world does), each block timed on its own: the figure
// to read is `ratio`.
void BM_CityStepRatio(benchmark::State& state) {
    constexpr int kBlock = 25;
    EngineCity engineCity;
    BulletCity bulletCity;
    double engineTime = 0.0;
    double bulletTime = 0.0;
    for (auto _ : state) {
        const double start = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i) engineCity.Step();
        const double middle = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i) bulletCity.Step();
        const double end = ThreadMicroseconds();
        engineTime += middle - start;
        bulletTime += end - middle;
    }
    const double steps = static_cast<double>(state.iterations()) * kBlock;
    state.counters["engine_us"] = engineTime / steps;
    state.counters["bullet_us"] = bulletTime / steps;
    state.counters["ratio"] = engineTime / bulletTime;
}
BENCHMARK(BM_CityStepRatio)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// ---------------------------------------------------------------- ground check

// The hero's capsule and the motor's reach below it.
constexpr float kCapsuleRadius = 0.45f;
constexpr float kCapsuleHeight = 2.0f;
constexpr float kGroundCheckRange = 100.0f;

struct CityWithCharacter : EngineCity {
    SceneObject* hero = nullptr;

    CityWithCharacter() {
        hero = &engine.CreateObject("hero");
        hero->GetTransform().SetPosition(Vec3(50.0f, 0.0f, 40.0f));  // a street crossing no car drives on
        CapsuleCollider& capsule = hero->AddComponent<CapsuleCollider>();
        capsule.radius = kCapsuleRadius;
        capsule.height = kCapsuleHeight;
        capsule.center = Vec3(0.0f, kCapsuleHeight * 0.5f, 0.0f);
        Rigidbody& body = hero->AddComponent<Rigidbody>();
        body.constraints = RigidbodyConstraints::FreezeRotation;
        for (int i = 0; i < 50; ++i) Step();
    }
    Vec3 Centre() const { return hero->GetTransform().Position() + Vec3::Up() * (kCapsuleHeight * 0.5f); }
    float Range() const { return kCapsuleHeight * 0.5f + kGroundCheckRange; }

    bool Ray() {
        RaycastHit hit;
        return Physics::Raycast(Centre(), Vec3::Down(), hit, Range(), kDefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore);
    }
    // The motor's pair of casts, the own capsule left out by the queries; the sphere travels
    // only as far as it could still beat the ray (the ray's hit less its radius).
    int GroundCheck() {
        const SceneObject* self = hero;
        RaycastHit hit;
        const float radius = kCapsuleRadius * 0.9f;
        const bool rayHit = Physics::Raycast(Centre(), Vec3::Down(), hit, Range(), kDefaultRaycastLayers,
                                             QueryTriggerInteraction::Ignore, self);
        const float reach = rayHit ? std::min(Range(), hit.distance - radius + 0.01f) : Range();
        int found = rayHit ? 1 : 0;
        if (reach > 0.0f) {
            found += Physics::SphereCastNonAlloc(Centre(), radius, Vec3::Down(), hits_.data(),
                                                 static_cast<int>(hits_.size()), reach, kDefaultRaycastLayers,
                                                 QueryTriggerInteraction::Ignore, self);
        }
        return found;
    }
    // The sphere cast of the pair alone (the cast that starts inside the capsule).
    int GroundSphere() {
        return Physics::SphereCastNonAlloc(Centre(), kCapsuleRadius * 0.9f, Vec3::Down(), hits_.data(),
                                           static_cast<int>(hits_.size()), Range(), kDefaultRaycastLayers,
                                           QueryTriggerInteraction::Ignore, hero);
    }
    // The same pair with the own capsule thrown away after Bullet reported it.
    int GroundCheckFilteredAfter() {
        int found = 0;
        const int rays = Physics::RaycastNonAlloc(Centre(), Vec3::Down(), hits_.data(), static_cast<int>(hits_.size()),
                                                  Range(), kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
        for (int i = 0; i < rays; ++i) found += IsOwn(hits_[static_cast<std::size_t>(i)]) ? 0 : 1;
        const int spheres = Physics::SphereCastNonAlloc(Centre(), kCapsuleRadius * 0.9f, Vec3::Down(), hits_.data(),
                                                        static_cast<int>(hits_.size()), Range(), kDefaultRaycastLayers,
                                                        QueryTriggerInteraction::Ignore);
        for (int i = 0; i < spheres; ++i) found += IsOwn(hits_[static_cast<std::size_t>(i)]) ? 0 : 1;
        return found;
    }

private:
    bool IsOwn(const RaycastHit& hit) const { return hit.collider != nullptr && &hit.collider->Object() == hero; }
    std::array<RaycastHit, 8> hits_{};
};

void BM_GroundRay(benchmark::State& state) {
    CityWithCharacter city;
    for (auto _ : state) benchmark::DoNotOptimize(city.Ray());
}
BENCHMARK(BM_GroundRay)->Unit(benchmark::kMicrosecond);

void BM_GroundCheck(benchmark::State& state) {
    CityWithCharacter city;
    const long before = bench::HeapAllocations();
    for (auto _ : state) benchmark::DoNotOptimize(city.GroundCheck());
    state.counters["allocs_per_check"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                            static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GroundCheck)->Unit(benchmark::kMicrosecond);

void BM_GroundCheck_FilteredAfter(benchmark::State& state) {
    CityWithCharacter city;
    for (auto _ : state) benchmark::DoNotOptimize(city.GroundCheckFilteredAfter());
}
BENCHMARK(BM_GroundCheck_FilteredAfter)->Unit(benchmark::kMicrosecond);

// All by turns in one run, each block timed on its own: read `check_vs_ray` (the character's
// ground check, a ray and a sphere cast, against one plain ray), `sphere_vs_ray` (its sphere
// cast alone) and `filtered_after_vs_ray` (the pair with the own capsule thrown away late).
void BM_GroundCheckRatio(benchmark::State& state) {
    constexpr int kBlock = 200;
    CityWithCharacter city;
    double rayTime = 0.0;
    double checkTime = 0.0;
    double afterTime = 0.0;
    double sphereTime = 0.0;
    int sink = 0;
    for (auto _ : state) {
        const double t0 = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i) sink += city.Ray() ? 1 : 0;
        const double t1 = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i) sink += city.GroundCheck();
        const double t2 = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i) sink += city.GroundCheckFilteredAfter();
        const double t3 = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i) sink += city.GroundSphere();
        const double t4 = ThreadMicroseconds();
        rayTime += t1 - t0;
        checkTime += t2 - t1;
        afterTime += t3 - t2;
        sphereTime += t4 - t3;
    }
    benchmark::DoNotOptimize(sink);
    const double casts = static_cast<double>(state.iterations()) * kBlock;
    state.counters["ray_us"] = rayTime / casts;
    state.counters["check_us"] = checkTime / casts;
    state.counters["filtered_after_us"] = afterTime / casts;
    state.counters["check_vs_ray"] = checkTime / rayTime;
    state.counters["sphere_vs_ray"] = sphereTime / rayTime;
    state.counters["filtered_after_vs_ray"] = afterTime / rayTime;
}
BENCHMARK(BM_GroundCheckRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// ---------------------------------------------------------------- the open world

// Each dynamic body is pushed along x and z towards a swinging target speed.
Vec3 WanderAcceleration(int body, double time, Vec3 velocity) {
    const float x = 3.0f * static_cast<float>(std::sin(0.7 * time + 0.61 * body));
    const float z = 3.0f * static_cast<float>(std::cos(0.5 * time + 0.23 * body));
    return Vec3((x - velocity.x) * 4.0f, 0.0f, (z - velocity.z) * 4.0f);
}

struct EngineOpenWorld {
    Engine engine;
    PhysicsWorld* physics = nullptr;
    std::vector<Rigidbody*> driven;  // in the simulation's order of objects
    double time = 0.0;

    EngineOpenWorld() {
        // A scratch store: the scene reads and writes saved progress.
        const std::filesystem::path store = std::filesystem::temp_directory_path() / "varn-bench-physics.db";
        std::filesystem::remove(store);
        Prefs::Open(store.string());
        engine.SetBuildList(BuildGameScenes());
        engine.LoadSceneNow(GamePlayScene::kIndex);
        for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);  // first runs, and the world settles
        physics = &engine.Service<PhysicsWorld>();
        const btCollisionObjectArray& objects = physics->Simulation().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            if (objects[i]->getUserIndex() != kBodyObjectTag) continue;
            const auto* record = static_cast<const BodyRecord*>(objects[i]->getUserPointer());
            if (!record->isKinematic) driven.push_back(record->rigidbody);
        }
    }
    // The physics step alone, as the engine's frame runs it after the components' PhysicsUpdate.
    void Step() {
        for (std::size_t i = 0; i < driven.size(); ++i) {
            Rigidbody& body = *driven[i];
            body.AddForce(WanderAcceleration(static_cast<int>(i), time, body.velocity), ForceMode::Acceleration);
        }
        physics->PhysicsStep(kStep);
        time += kStep;
    }
};

// The same collision objects (sharing their shapes), bodies with the same mass, inertia,
// damping, gravity, axis locks and motion, in a world of Bullet's own defaults but for the
// rule of which pairs meet: the game's triggers meet kinematic bodies too, so the same pair
// filter decides here (it is part of the world being stepped, not of the engine's upkeep).
struct BareOpenWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    CollisionFilter pairs;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> driven;
    double time = 0.0;

    explicit BareOpenWorld(const btDiscreteDynamicsWorld& source) {
        world.setGravity(source.getGravity());
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&pairs);
        const btCollisionObjectArray& from = source.getCollisionObjectArray();
        for (int i = 0; i < from.size(); ++i) {
            if (const btRigidBody* body = btRigidBody::upcast(from[i])) {
                AddBody(*body);
            } else {
                AddStatic(*from[i]);
            }
        }
    }
    ~BareOpenWorld() {
        for (auto& object : objects) {
            if (btRigidBody* body = btRigidBody::upcast(object.get())) {
                world.removeRigidBody(body);
            } else {
                world.removeCollisionObject(object.get());
            }
        }
    }
    void AddBody(const btRigidBody& body) {
        const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
        btRigidBody::btRigidBodyConstructionInfo info(
            mass, nullptr, const_cast<btCollisionShape*>(body.getCollisionShape()), body.getLocalInertia());
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setCollisionFlags(body.getCollisionFlags());
        copy->setFlags(body.getFlags());
        copy->setWorldTransform(body.getWorldTransform());
        copy->setInterpolationWorldTransform(body.getWorldTransform());
        copy->setDamping(body.getLinearDamping(), body.getAngularDamping());
        copy->setLinearFactor(body.getLinearFactor());
        copy->setAngularFactor(body.getAngularFactor());
        copy->setLinearVelocity(body.getLinearVelocity());
        copy->setAngularVelocity(body.getAngularVelocity());
        copy->setUserIndex(body.getUserIndex());
        copy->setUserPointer(body.getUserPointer());
        world.addRigidBody(copy.get(), body.getBroadphaseHandle()->m_collisionFilterGroup,
                           body.getBroadphaseHandle()->m_collisionFilterMask);
        copy->setGravity(body.getGravity());
        copy->forceActivationState(body.getActivationState());
        if (!copy->isStaticOrKinematicObject()) driven.push_back(copy.get());
        objects.push_back(std::move(copy));
    }
    void AddStatic(const btCollisionObject& object) {
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(const_cast<btCollisionShape*>(object.getCollisionShape()));
        copy->setWorldTransform(object.getWorldTransform());
        copy->setCollisionFlags(object.getCollisionFlags());
        copy->forceActivationState(object.getActivationState());
        copy->setUserIndex(object.getUserIndex());
        copy->setUserPointer(object.getUserPointer());
        world.addCollisionObject(copy.get(), object.getBroadphaseHandle()->m_collisionFilterGroup,
                                 object.getBroadphaseHandle()->m_collisionFilterMask);
        objects.push_back(std::move(copy));
    }
    void Step() {
        for (std::size_t i = 0; i < driven.size(); ++i) {
            btRigidBody& body = *driven[i];
            const btVector3& v = body.getLinearVelocity();
            const Vec3 a = WanderAcceleration(static_cast<int>(i), time, Vec3(v.x(), v.y(), v.z()));
            body.applyCentralForce(btVector3(a.x, a.y, a.z) / body.getInvMass());
            body.activate(true);
        }
        world.stepSimulation(kStep, 0, kStep);
        time += kStep;
    }
};

// Both by turns in one run, each block timed on its own: the figure to read is `ratio`.
void BM_OpenWorldStepRatio(benchmark::State& state) {
    constexpr int kBlock = 25;
    EngineOpenWorld engineWorld;
    BareOpenWorld bareWorld(engineWorld.physics->Simulation());
    for (int i = 0; i < 50; ++i) {
        engineWorld.Step();
        bareWorld.Step();
    }
    double engineTime = 0.0;
    double bareTime = 0.0;
    const long before = bench::HeapAllocations();
    for (auto _ : state) {
        const double start = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i) engineWorld.Step();
        const double middle = ThreadMicroseconds();
        for (int i = 0; i < kBlock; ++i) bareWorld.Step();
        const double end = ThreadMicroseconds();
        engineTime += middle - start;
        bareTime += end - middle;
    }
    const double steps = static_cast<double>(state.iterations()) * kBlock;
    state.counters["engine_us"] = engineTime / steps;
    state.counters["bullet_us"] = bareTime / steps;
    state.counters["ratio"] = engineTime / bareTime;
    state.counters["objects"] = static_cast<double>(engineWorld.physics->Simulation().getNumCollisionObjects());
    state.counters["colliders"] = static_cast<double>(engineWorld.physics->ColliderCount());
    state.counters["bodies"] = static_cast<double>(engineWorld.physics->BodyCount());
    state.counters["driven"] = static_cast<double>(engineWorld.driven.size());
    state.counters["allocs_per_step"] = static_cast<double>(bench::HeapAllocations() - before) / (2.0 * steps);
}
BENCHMARK(BM_OpenWorldStepRatio)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace varn
