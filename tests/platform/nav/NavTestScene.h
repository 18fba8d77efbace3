#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/Advance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"

namespace varn::test {

// A 20 x 20 floor centred on the origin with a wall across the middle: 10 wide along x,
// 2 high and 1 thick, so that a walk from z = -5 to z = +5 must go round one of its ends.
class NavTestScene : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kWallHalfLength = 5.0f;
    static constexpr float kWallHalfThickness = 0.5f;

    void SetUp() override {
        Log::Clear();
        floor = &AddSource("Floor", NavMeshSourceShape::Plane, Vec3(0, 0, 0), Vec3(20, 0, 20));
        wall = &AddSource("Wall", NavMeshSourceShape::Box, Vec3(0, 1, 0), Vec3(10, 2, 1));
    }

    NavMeshSource& AddSource(const std::string& name, NavMeshSourceShape shape, const Vec3& position,
                             const Vec3& size) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        NavMeshSource& source = object.AddComponent<NavMeshSource>();
        source.shape = shape;
        source.size = size;
        return source;
    }

    NavMeshAgent& AddAgent(const Vec3& position) {
        SceneObject& object = engine.CreateObject("Agent");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    static bool InsideWall(const Vec3& p) {
        return std::abs(p.x) < kWallHalfLength && std::abs(p.z) < kWallHalfThickness && p.y < 2.0f;
    }

    void Frames(int count) { AdvanceFrames(engine, count, kFrame); }

    Engine engine;
    NavMeshSource* floor = nullptr;
    NavMeshSource* wall = nullptr;
};

}  // namespace varn::test
