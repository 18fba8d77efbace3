// The physics step of a city-sized world (500 buildings, 100 cars, 50 trigger volumes and the
// ground), stepped through the engine and, for comparison, the same world in bare Bullet.
// BM_CityStepRatio steps both by turns in one run and reports their cost per step and the ratio.

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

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

}  // namespace
}  // namespace varn

