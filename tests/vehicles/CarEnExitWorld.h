#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "packages/indicator/OffscreenIndicator.h"
#include "platform/engine/Engine.h"
#include "vehicles/Varn_CarEnExit.h"
#include "vehicles/Varn_TrigerManager.h"
#include "world/VarnManager.h"

namespace varn::test {

// Just enough of the open world for the seat and trigger components: the world manager (its
// own lifecycle held back, so that nothing but the tested component moves), seven cars with
// their seat on the eighth child and the driver's seat pose on the seventh, their parked
// copies, doors, entry points and shooting controls, five hero bodies (each with a trigger
// component) and camera rigs, the seated figures, the car camera and controls, the phone
// button, the fail overlay and the off-screen indicator.
class CarEnExitWorld : public ::testing::Test {
protected:
    static constexpr int kCars = 7;
    static constexpr int kForms = 5;
    static constexpr float kFrame = 1.0f / 60.0f;

    CarEnExitWorld();
    ~CarEnExitWorld() override;

    // Steps frames until `seconds` of game time have passed since the fixture was built.
    void RunUntil(float seconds);
    float Now() const;

    SceneObject& Car(int i) const { return *world->CarModel[static_cast<std::size_t>(i)].Get(); }
    Varn_CarEnExit& Seat(int i) const;
    SceneObject& Figure(int form) const { return *seats.front()->player[static_cast<std::size_t>(form)].Get(); }
    SceneObject& Hero(int form) const { return *world->HeroModel[static_cast<std::size_t>(form)].Get(); }
    SceneObject& Rig(int form) const { return *world->HeroCamera[static_cast<std::size_t>(form)].Get(); }
    Varn_TrigerManager& Triggers(int form) const { return *Hero(form).GetComponent<Varn_TrigerManager>(); }
    static SceneObject& Entry(const std::vector<ObjectRef>& list, int i) {
        return *list[static_cast<std::size_t>(i)].Get();
    }

    Engine engine;
    VarnManager* world = nullptr;
    OffscreenIndicator* indicator = nullptr;
    std::vector<Varn_CarEnExit*> seats;
    ObjectRef driver;

private:
    SceneObject& Make(const char* name, SceneObject* parent = nullptr, bool active = true);
    void BuildCars();
    void BuildHeroes();
    void BuildHud();
    double start_ = 0.0;
};

}  // namespace varn::test
