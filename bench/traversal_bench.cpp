// Cost of the traversal abilities: the spring rope's drawing step at its default quality
// (500 segments), and one whole grappling pull of 30 units, each with its heap allocations
// per frame in steady state.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "packages/character/CharacterAnimatorParameters.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "traversal/HeroAnimatorController.h"
#include "traversal/gvGrapplingRopeBasic.h"
#include "traversal/gvSpringRope.h"
#include "traversal/gvThirdPersonController.h"
#include "traversal/gvThirdPersonInput.h"

namespace varn {
namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame

// The rope's LateUpdate is called directly in the timed loop, so an engine step's other work stays
// out of the figure. The engine steps beforehand take the components through a first frame and the
// rope into its throw.
void BM_SpringRopeDrawStep(benchmark::State& state) {
    Engine engine;
    SceneObject& hand = engine.CreateObject("Hand");
    SceneObject& ropeObject = engine.CreateObject("Rope");
    auto& line = ropeObject.AddComponent<LineRenderer>();
    auto& rope = ropeObject.AddComponent<gvSpringRope>();
    rope.SetThrowTransform(&hand.GetTransform());
    engine.Step(kFrame);
    rope.Throw({3, 8, 25});
    for (int i = 0; i < 5; ++i) engine.Step(kFrame);  // the line is sized on the throw's first frame

    // The count starts after the warm-up frames, so sizing the line is not charged to the steady
    // frames.
    const long before = bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        rope.LateUpdate();
        // Marks the positions pointer as used, so the compiler cannot drop it as an unread result.
        benchmark::DoNotOptimize(line.Positions().data());
        ++frames;
    }
    const long allocations = bench::HeapAllocations() - before;
    state.counters["points"] = static_cast<double>(line.PositionCount());
    // A rate divides the count by the measured seconds and kInvert turns that over, giving seconds
    // per frame: 1000 frames in 0.02 s give 0.00002, printed with an SI suffix as 20u.
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SpringRopeDrawStep)->Unit(benchmark::kMicrosecond);

// A hero with the traversal chain and its rope on a floor, the camera behind it.
struct PullScene {
    // The engine owns the objects and components; the pointers below only borrow them, so they are
    // good for as long as this engine lives.
    Engine engine;
    SceneObject* hero = nullptr;
    gvGrapplingRope* rope = nullptr;
    gvSpringRope* springRope = nullptr;

    PullScene() {
        engine.BeginBuild();
        SceneObject& floor = engine.CreateObject("Floor");
        // The box is 1 thick and centred at -0.5, which puts its top at y = 0, the height
        // PrepareThrow returns the hero to.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {400, 1, 400};
        SceneObject& wall = engine.CreateObject("Building");
        // Centred at z = 40 and 2 deep, so the near face is at z = 39, beyond the pull's target 24
        // ahead of the hero.
        wall.GetTransform().SetPosition({0, 10, 40});
        wall.AddComponent<BoxCollider>().size = {20, 20, 2};

        SceneObject& body = engine.CreateObject("Hero");
        body.SetTag("Player");
        auto& capsule = body.AddComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        body.AddComponent<Rigidbody>().mass = 70.0f;
        body.AddComponent<Animator>().SetController(HeroAnimatorController::Build());
        body.AddComponent<gvThirdPersonController>();
        body.AddComponent<gvThirdPersonInput>();
        rope = &body.AddComponent<gvGrapplingRopeBasic>();
        engine.CreateObject("RightHand", &body).GetTransform().SetLocalPosition({0.3f, 1.4f, 0.3f});
        engine.CreateObject("LeftHand", &body).GetTransform().SetLocalPosition({-0.3f, 1.4f, 0.3f});
        SceneObject& ropeObject = engine.CreateObject("Rope", &body);
        ropeObject.AddComponent<LineRenderer>();
        ropeObject.AddComponent<AudioSource>();
        springRope = &ropeObject.AddComponent<gvSpringRope>();
        rope->springRope = springRope;
        rope->grapplingStamina = 0.0f;  // a pull of any length, however tired

        SceneObject& camera = engine.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0, 1.6f, -3});
        camera.AddComponent<Camera>();
        engine.EndBuild();
        hero = &body;
        // Runs 0.6 s of game time here, so the scene's first frames fall outside every measured
        // pull.
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Press and release both happen before the next step, so the key is not held into later
    // frames. Callers must run a frame afterwards for the tap to be read.
    void Tap(const char* key) {
        InputState::Current().SetKey(key, true);
        InputState::Current().SetKey(key, false);
    }
    // Back on the floor at the origin, then aim and throw: the rope is in its throw.
    void PrepareThrow() {
        // The last pull left the hero elsewhere; without this reset each pull would start from
        // where the previous one ended.
        hero->GetTransform().SetPosition({0, 0, 0});
        Frames(5);
        Tap("T");
        Frames(3);
        Tap("Mouse0");
        Frames(1);
    }
};

// Times only the pull itself: aiming, throwing and the frames after the pull run with the timer
// paused and outside the allocation count.
void BM_WholePullOfThirtyUnits(benchmark::State& state) {
    PullScene scene;
    long steps = 0;
    long pulls = 0;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.PrepareThrow();
        scene.rope->ThrowRope();
        // Set after ThrowRope, so this is the target in place when the pull starts. It is relative
        // to the hero, which keeps the offset equal for every pull.
        scene.springRope->targetPosition = scene.hero->GetTransform().Position() + Vec3(0, 16, 24);
        const long before = bench::HeapAllocations();
        state.ResumeTiming();

        scene.rope->ReadyToGrappleRope();  // 30 units: the 50-per-second band
        // The pull is over when isOnMoveAction clears. The cap guards against a pull that never
        // ends; steps adds up over all iterations, so it bounds the whole run, not one pull.
        while (scene.rope->isOnMoveAction && steps < 1000000) {
            scene.engine.Step(kFrame);
            ++steps;
        }

        state.PauseTiming();
        allocations += bench::HeapAllocations() - before;
        ++pulls;
        scene.Frames(20);
        // The timer has to be running when the loop comes round, because the next pass begins by
        // pausing it.
        state.ResumeTiming();
    }
    state.counters["steps_per_pull"] = static_cast<double>(steps) / static_cast<double>(pulls);
    state.counters["time_per_pull"] =
        benchmark::Counter(static_cast<double>(pulls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    // Divided by steps, not pulls: 8 allocations over 2 pulls of 40 steps each give 0.1.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_WholePullOfThirtyUnits)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varn
