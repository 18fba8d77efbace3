#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Probe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Vec3.h"
#include "world/VarnManager.h"

namespace varn::test {

// The open world as the game builds it (GamePlayScene), around its VarnManager, with a Probe
// on each of the five hero bodies counting their activations.
//
// The world is built but not run: Start() runs the first frame (the manager's start-up), so a
// test can write saved values before it.
class OpenWorld : public ::testing::Test {
protected:
    static constexpr int kForms = 5;
    static constexpr int kCars = 6;
    static constexpr float kFrame = 1.0f / 60.0f;

    OpenWorld();
    ~OpenWorld() override;

    void Start();
    void Frames(int count);
    // Runs frames until `seconds` of game time have passed from now.
    void Seconds(float seconds);

    SceneObject& At(const std::vector<ObjectRef>& list, int i) const {
        return *list[static_cast<std::size_t>(i)].Get();
    }
    SceneObject& Hero(int form) const { return At(world->HeroModel, form); }
    SceneObject& Rig(int form) const { return At(world->HeroCamera, form); }
    int ActiveCount(const std::vector<ObjectRef>& list) const;
    static Vec3 PositionOf(const SceneObject& object) { return object.GetTransform().Position(); }
    static Vec3 PositionOf(const ObjectRef& object) { return object->GetTransform().Position(); }
    bool Active(const ObjectRef& object) const { return object.Get() != nullptr && object->ActiveSelf(); }
    template <class T>
    bool Active(const Ref<T>& component) const {
        return component.Get() != nullptr && component->Object().ActiveSelf();
    }
    bool Kinematic(const SceneObject& object) const;
    bool ParamBool(const SceneObject& object, const char* name) const;
    // Every Probe activation of the labelled object since the last CallLog::Clear().
    int Enables(const std::string& label) const;

    Engine engine;
    VarnManager* world = nullptr;
};

}  // namespace varn::test
