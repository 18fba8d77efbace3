#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "keys/PrefKeys.h"
#include "missions/Varn_MissionHandler.h"
#include "packages/car/CarController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "world/VarnManager.h"

namespace varn::test {
namespace {

// Each car route driven start to finish as a quick driver would: flat out wherever the road
// ahead allows, braking only as hard as the next corner needs, following the route's arrows.
// The route must be passable (no wall, fail zone or ramp in the way), pay its three pickups
// on the way, and take at least 45 s even so.
class CarRouteDrive : public ::testing::TestWithParam<int> {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kCornerSpeed = 11.0f;  // units per second through a crossing
    static constexpr float kBraking = 14.0f;      // what the driver counts on, below the car's 18
    static constexpr float kLookAhead = 7.0f;

    void TearDown() override { Prefs::Close(); }
    void Seconds(double seconds) {
        const double until = Time::GameTimeExact() + seconds - 1e-6;
        while (Time::GameTimeExact() < until) engine.Step(kFrame);
    }
    static float SignedAngle(Vec3 from, Vec3 to) {
        return std::atan2(from.x * to.z - from.z * to.x, from.x * to.x + from.z * to.z) * -MathUtil::kRad2Deg;
    }
    static Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

    // One frame of driving towards arrow `next` (advanced as the car passes arrows).
    void Drive(CarController& car, const Rigidbody& body, const std::vector<Vec3>& arrows, std::size_t& next) {
        const Vec3 at = car.GetTransform().Position();
        const Vec3 forward = Flat(car.GetTransform().Forward()).Normalized();
        while (next + 1 < arrows.size() && (Vec3::Distance(Flat(at), Flat(arrows[next])) < kLookAhead ||
                                            Vec3::Dot(Flat(arrows[next] - at), forward) < 0.0f)) {
            ++next;
        }
        const float turn = SignedAngle(forward, Flat(arrows[next] - at));
        car.steerInput = MathUtil::Clamp(turn / 25.0f, -1.0f, 1.0f);
        const float speed = Flat(body.velocity).Length();
        float allowed = 1e9f;
        for (std::size_t j = next; j + 1 < arrows.size() && j < next + 10; ++j) {
            const Vec3 leg = Flat(arrows[j + 1] - arrows[j]).Normalized();
            if (std::fabs(SignedAngle(forward, leg)) < 45.0f) continue;
            const float distance = Vec3::Distance(Flat(at), Flat(arrows[j]));
            allowed = std::min(allowed, std::sqrt(kCornerSpeed * kCornerSpeed + 2.0f * kBraking * distance));
        }
        const bool slowDown = speed > allowed;
        car.throttleInput = slowDown ? 0.0f : 1.0f;
        car.brakeInput = slowDown ? 1.0f : 0.0f;
        // Held up against something (a traffic car waiting at a corner): back off a little,
        // turned the other way, and try again.
        stuckFor_ = speed < 1.0f && !slowDown ? stuckFor_ + kFrame : 0.0f;
        if (stuckFor_ > 1.5f) reversingFor_ = 1.2f;
        car.direction = 1;
        if (reversingFor_ > 0.0f) {
            reversingFor_ -= kFrame;
            car.direction = -1;
            car.throttleInput = 1.0f;
            car.brakeInput = 0.0f;
            car.steerInput = -car.steerInput;
            stuckFor_ = 0.0f;
        }
    }
    float stuckFor_ = 0.0f;
    float reversingFor_ = 0.0f;

    Engine engine;
};

TEST_P(CarRouteDrive, TheRouteTakesAtLeast45sOfQuickDrivingAndPays) {
    const int mission = GetParam();
    Prefs::Close();
    keys::Write(keys::FirstTime, 1);
    engine.SetBuildList(BuildGameScenes());
    ASSERT_TRUE(engine.LoadSceneNow(engine.GetBuildList().IndexOf("Varn_GamePlay")));
    Seconds(0.1);
    VarnManager* world = VarnManager::instance.Get();
    ASSERT_NE(world, nullptr);
    Random::InitState(static_cast<std::uint32_t>(mission));
    keys::Write(keys::Missions, mission);
    world->MissionHandler();
    // Boarded once the driving controls are up.
    for (int i = 0; i < 120 && !world->CarControl->ActiveInHierarchy(); ++i) Seconds(0.1);
    SceneObject& level = *world->MissionsLevel[static_cast<std::size_t>(mission)].Get();
    std::vector<Vec3> arrows;
    for (int i = 0; i < level.ChildCount(); ++i) {
        if (level.Child(i)->Name() == "Arrow") arrows.push_back(level.Child(i)->GetTransform().Position());
    }
    arrows.push_back(level.FindChild("Finish")->GetTransform().Position());
    SceneObject& carObject = *world->CarModel[static_cast<std::size_t>(keys::Read(keys::Car))].Get();
    auto& car = *carObject.GetComponent<CarController>();
    const auto& body = *carObject.GetComponent<Rigidbody>();
    ASSERT_TRUE(car.IsActiveAndEnabled()) << carObject.Name() << " at " << carObject.GetTransform().Position().x << ","
                                          << carObject.GetTransform().Position().z;
    car.useInput = false;
    const int goldBefore = keys::Read(keys::gold);
    const auto* handler = level.GetComponent<Varn_MissionHandler>();
    std::size_t next = 0;
    double seconds = 0.0;
    while (seconds < 150.0 && !handler->CompleteMission->ActiveInHierarchy() && Varn_MissionHandler::genericlevel) {
        Drive(car, body, arrows, next);
        engine.Step(kFrame);
        seconds += kFrame;
    }
    SCOPED_TRACE("mission " + std::to_string(mission) + " after " + std::to_string(seconds) + " s at arrow " +
                 std::to_string(next) + " of " + std::to_string(arrows.size()) + ", the car at " +
                 std::to_string(carObject.GetTransform().Position().x) + " " +
                 std::to_string(carObject.GetTransform().Position().z));
    ASSERT_TRUE(handler->CompleteMission->ActiveInHierarchy());
    EXPECT_GE(seconds, 45.0);
    EXPECT_EQ(keys::Read(keys::gold), goldBefore + 30);
    std::printf("mission %d (%zu arrows) passed after %.1f s\n", mission, arrows.size() - 1, seconds);
}

INSTANTIATE_TEST_SUITE_P(Routes, CarRouteDrive, ::testing::Values(1, 2, 3, 6, 7));

}  // namespace
}  // namespace varn::test
