#pragma once

#include <gtest/gtest.h>

#include "packages/character/ThirdPersonCamera.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/character/ThirdPersonInput.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace varn::test {

// A hero on a floor: capsule, body, the package's controller with the default animator
// controller, its input and a third-person camera looking along +z. Every Step is exactly
// one physics step.
class CharacterTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    CharacterTest();

    void Run(int steps);
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kStep + 0.5f)); }

    SceneObject& StaticBox(const char* name, Vec3 position, Vec3 size, Vec3 euler = {});
    SceneObject& Floor() { return StaticBox("floor", {0, -0.5f, 0}, {200, 1, 200}); }
    // Builds the hero (after the scenery, so its first ground check sees it). The input
    // component is T (ThirdPersonInput or one of its layers).
    template <class T = ThirdPersonInput>
    T& BuildHero(Vec3 position = {}) {
        engine.BeginBuild();
        SceneObject& object = MakeHeroBody(position);
        T& input = object.AddComponent<T>();
        inputComponent = &input;
        MakeCamera();
        engine.EndBuild();
        return input;
    }
    // A character without input (driven directly by the test).
    ThirdPersonController& BuildBareHero(Vec3 position = {});

    void SetAxes(float horizontal, float vertical);
    void Press(const char* key);
    void Release(const char* key);
    void Tap(const char* key);

    Vec3 HeroPosition() const;
    float HorizontalSpeedOver(float seconds);

    Engine engine;
    SceneObject* hero = nullptr;
    ThirdPersonController* controller = nullptr;
    ThirdPersonInput* inputComponent = nullptr;
    SceneObject* cameraObject = nullptr;
    ThirdPersonCamera* tpCamera = nullptr;

private:
    SceneObject& MakeHeroBody(Vec3 position);
    void MakeCamera();
};

}  // namespace varn::test
