/*
 * Turns a car's speed into on-screen text once per frame: LateUpdate asks ShownCar for the car,
 * rounds its speed and hands it to Show, which writes the text only when needed. Without a car the
 * number is 0.
 */
#include "packages/car/CarDashboard.h"

#include <string>

#include "packages/car/CarPhysicsService.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {

Ref<CarDashboard> CarDashboard::instance;

void CarDashboard::OnCreate() {
    if (!speedText) speedText = Ref<Text>(Object().GetComponent<Text>());
}

void CarDashboard::OnEnable() {
    instance = Ref<CarDashboard>(this);
}

// An assigned car wins even with its engine off; the engine test applies only to the fallback.
CarController* CarDashboard::ShownCar() const {
    if (CarController* own = car.Get(); own != nullptr && own->IsActiveAndEnabled()) return own;
    for (const Ref<CarController>& candidate : CarPhysicsService::Current().Cars()) {
        CarController* other = candidate.Get();
        if (other != nullptr && other->engineRunning) return other;
    }
    return nullptr;
}

void CarDashboard::LateUpdate() {
    const CarController* shown = ShownCar();
    Show(shown != nullptr ? MathUtil::RoundToInt(shown->speed) : 0);
}

void CarDashboard::Show(int value) {
    Text* text = speedText.Get();
    // The empty-text test lets the first 0 through: speed starts at 0, so equality alone would
    // leave a fresh display blank.
    if (value == speed && (text == nullptr || !text->text.empty())) return;
    speed = value;
    // A whole number: other displays parse it back.
    if (text != nullptr) text->text = std::to_string(value);
}

VARN_REGISTER(CarDashboard, Component) {
    type.Field("car", &CarDashboard::car);
    type.Field("speedText", &CarDashboard::speedText);
    type.Field("speed", &CarDashboard::speed);
    type.Instance(&CarDashboard::instance);
}

}  // namespace varn
