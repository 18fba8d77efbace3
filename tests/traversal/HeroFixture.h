#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Text.h"
#include "traversal/gvGrapplingRope.h"
#include "traversal/gvGrapplingRopeBasic.h"
#include "traversal/gvGrapplingRopeUI.h"
#include "traversal/gvMultiJump.h"
#include "traversal/gvScreenCrosshair.h"
#include "traversal/gvSpringRope.h"
#include "traversal/gvThirdPersonController.h"
#include "traversal/gvThirdPersonInput.h"

namespace varn::test {

// What a hero fixture records of the rope's and the multi-jump's events, in order.
struct EventLog {
    std::vector<std::string> entries;
    int Count(const std::string& entry) const;
};

// A hero with the traversal chain on a floor: capsule, body, animator, the traversal
// controller, an input layer, a grappling rope (with its spring rope, hand bone, sound and
// line), a multi-jump, and a HUD with the rope counter and the crosshair. The camera stands
// still behind the hero looking along +z (no camera rig moves it). Every Step is exactly one
// physics step.
class HeroTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    struct Options {
        // The hero's own animator controller (throw events included) instead of one with the
        // parameters only, so that a test drives the throw's two calls itself.
        bool heroAnimator = false;
        bool multiJump = true;
        bool floor = true;
        Vec3 position{0, 0, 0};
    };

    HeroTest();

    // Builds the scenery's hero with input layer I and rope R, then runs the start-up.
    template <class I = gvThirdPersonInput, class R = gvGrapplingRopeBasic>
    void BuildHero(const Options& options) {
        engine.BeginBuild();
        MakeScenery(options);
        SceneObject& body = MakeHeroBody(options);
        input = &body.AddComponent<I>();
        rope = &body.AddComponent<R>();
        WireRope(body);
        if (options.multiJump) multiJump = &body.AddComponent<gvMultiJump>();
        MakeCameraAndHud();
        engine.EndBuild();
        Run(2);
    }
    template <class I = gvThirdPersonInput, class R = gvGrapplingRopeBasic>
    void BuildHero() {
        BuildHero<I, R>(Options{});
    }

    SceneObject& StaticBox(const char* name, Vec3 position, Vec3 size, int layer = 0);
    void Run(int steps);
    void Tap(const char* key);
    void Press(const char* key);
    void Release(const char* key);
    // Aims (T) and, when the aim is valid, throws (Mouse0): the rope is then in its throw.
    void AimAndThrow();
    // From a throw, gives the spring rope the target and starts the pull, as the throw
    // animation would.
    void StartPullTo(Vec3 ropeTarget);
    // Records the rope's and the multi-jump's events into `events`.
    void RecordEvents();
    Vec3 HeroPosition() const;

    Engine engine;
    SceneObject* hero = nullptr;
    gvThirdPersonController* controller = nullptr;
    ThirdPersonInput* input = nullptr;
    gvGrapplingRope* rope = nullptr;
    gvSpringRope* springRope = nullptr;
    LineRenderer* ropeLine = nullptr;
    gvMultiJump* multiJump = nullptr;
    SceneObject* cameraObject = nullptr;
    gvGrapplingRopeUI* counter = nullptr;
    SceneObject* counterPanel = nullptr;
    Text* counterText = nullptr;
    gvScreenCrosshair* crosshair = nullptr;
    EventLog events;

private:
    void MakeScenery(const Options& options);
    SceneObject& MakeHeroBody(const Options& options);
    void WireRope(SceneObject& body);
    void MakeCameraAndHud();
};

}  // namespace varn::test
