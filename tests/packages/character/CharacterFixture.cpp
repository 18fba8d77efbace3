/*
 * Builds the scene for a character test and drives it through simulated keys, axes and fixed time
 * steps. The builders leave pointers to what they made in shared fields, which the input and
 * measuring helpers then use, so a hero must be built before any of them reads its position. Time
 * moves on when a test calls Run.
 */
#include "CharacterFixture.h"

#include "common/Advance.h"
#include "packages/character/CharacterBody.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quat.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"

namespace varn::test {

CharacterTest::CharacterTest() {
    // Messages left by an earlier test in the same process would otherwise satisfy a later
    // Log::Contains check.
    Log::Clear();
}

void CharacterTest::Run(int steps) {
    AdvanceFrames(engine, steps, kStep);
}

SceneObject& CharacterTest::StaticBox(const char* name, Vec3 position, Vec3 size, Vec3 euler) {
    SceneObject& object = engine.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    object.AddComponent<BoxCollider>().size = size;
    return object;
}

SceneObject& CharacterTest::MakeHeroBody(Vec3 position) {
    SceneObject& object = engine.CreateObject("Hero");
    object.SetTag("Player");
    object.GetTransform().SetPosition(position);
    CharacterBody::Add(object);
    controller = &object.AddComponent<ThirdPersonController>();
    hero = &object;
    return object;
}

void CharacterTest::MakeCamera() {
    SceneObject& camera = engine.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    tpCamera = &camera.AddComponent<ThirdPersonCamera>();
    // Reads hero, so MakeHeroBody has to run first.
    tpCamera->target = hero->Self();
    cameraObject = &camera;
}

ThirdPersonController& CharacterTest::BuildBareHero(Vec3 position) {
    engine.BeginBuild();
    MakeHeroBody(position);
    engine.EndBuild();
    return *controller;
}

void CharacterTest::SetAxes(float horizontal, float vertical) {
    InputState& input = InputState::Current();
    input.SetAxis("Horizontal", horizontal);
    input.SetAxis("Vertical", vertical);
}

void CharacterTest::Press(const char* key) {
    InputState::Current().SetKey(key, true);
}

void CharacterTest::Release(const char* key) {
    InputState::Current().SetKey(key, false);
}

// No step runs between the two calls, so the caller must step afterwards to see the effect.
void CharacterTest::Tap(const char* key) {
    Press(key);
    Release(key);
}

Vec3 CharacterTest::HeroPosition() const {
    return hero->GetTransform().Position();
}

float CharacterTest::HorizontalSpeedOver(float seconds) {
    const Vec3 start = HeroPosition();
    RunSeconds(seconds);
    Vec3 moved = HeroPosition() - start;
    moved.y = 0.0f;
    // Net displacement over time, so a hero that doubles back reads slower than it moved.
    return moved.Length() / seconds;
}

}  // namespace varn::test
