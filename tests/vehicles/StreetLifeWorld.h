#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "world/VarnManager.h"

namespace varn::test {

// A world manager held still (only its object lists and sounds are used), its exit control,
// money effect and door lock button, and the hero body of form 0 at the origin.
class StreetLifeWorld : public ::testing::Test {
protected:
    StreetLifeWorld();
    ~StreetLifeWorld() override;

    SceneObject& Make(const char* name, SceneObject* parent = nullptr, bool active = true);
    // Steps `count` frames of exactly one physics step each.
    void PhysicsSteps(int count);
    void Seconds(float seconds);

    Engine engine;
    VarnManager* world = nullptr;
    SceneObject* hero = nullptr;
};

}  // namespace varn::test
