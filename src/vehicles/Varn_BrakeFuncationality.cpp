/*
 * Applies boost and brake to the current car in the physics step. Buttons only set flags and show
 * or hide flames and mirror objects; PhysicsUpdate reads the flags and acts on the car found by
 * assingtag. Nothing happens until a car with both a controller and a body is set.
 */
#include "vehicles/Varn_BrakeFuncationality.h"

#include "keys/PrefKeys.h"
#include "packages/car/CarController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

Ref<Varn_BrakeFuncationality> Varn_BrakeFuncationality::ins;

void Varn_BrakeFuncationality::OnEnable() {
    // The component enabled last becomes the shared instance.
    ins = Ref<Varn_BrakeFuncationality>(this);
}

void Varn_BrakeFuncationality::OnDisable() {
    // The pending "open the throttle next frame" is this component's only timed step.
    gasinAtFrame_ = 0;
}

void Varn_BrakeFuncationality::ShowFlames(bool shown) {
    SceneObject* car = Car.Get();
    if (car == nullptr) return;
    for (int index : {kFlameChildA, kFlameChildB}) {
        if (SceneObject* flame = car->Child(index)) flame->SetActive(shown);
    }
}

void Varn_BrakeFuncationality::ShowMirror(bool shown) {
    // The stored car number picks the mirror; a number outside the list is ignored.
    const int index = keys::Read(keys::Car);
    if (index < 0 || index >= static_cast<int>(CarMirror.size())) return;
    if (SceneObject* mirror = CarMirror[static_cast<std::size_t>(index)].Get()) mirror->SetActive(shown);
}

void Varn_BrakeFuncationality::NosON() {
    ShowFlames(true);
    boost = true;
}

void Varn_BrakeFuncationality::NosOFF() {
    ShowFlames(false);
    boost = false;
}

void Varn_BrakeFuncationality::Spddown() {
    brake = true;
    ShowMirror(true);
}

void Varn_BrakeFuncationality::Spddown1() {
    brake = false;
    ShowMirror(false);
}

void Varn_BrakeFuncationality::assingtag(const std::string& tag) {
    SceneObject* found = Object().OwnerEngine().FindWithTag(tag);
    // When no object has the tag the reference is cleared, which also stops the physics work.
    Car = found != nullptr ? found->Self() : ObjectRef();
}

void Varn_BrakeFuncationality::Boost(CarController& controller, Rigidbody& body) {
    // Acceleration mode makes the push independent of the car's mass.
    body.AddForce(controller.BoostForward() * boostamount, ForceMode::Acceleration);
    // A car that barely moves gets the throttle held open from the next frame on; the request
    // comes due one frame after the car was first seen this slow.
    const std::uint64_t frame = Time::FrameCount();
    // Zero means no request is pending. A car first seen slow in frame 100 sets 101, so further
    // physics steps within frame 100 leave the throttle alone.
    if (gasinAtFrame_ != 0 && frame >= gasinAtFrame_) {
        gasin = true;
        gasinAtFrame_ = 0;
    }
    if (controller.speed < 1.0f && gasinAtFrame_ == 0) gasinAtFrame_ = frame + 1;
    if (gasin) {
        controller.throttleInput = 1.0f;
        controller.clutchInput = 0.0f;
    }
    // Checked after the push, so the step that finds the car too fast still gets its force;
    // boosting stops from the next step.
    if (controller.speed > kBoostCutOff) NosOFF();
}

void Varn_BrakeFuncationality::Brake(Rigidbody& body) const {
    const Vec3 forward = body.Rotation() * Vec3::Forward();
    // Clamped to 1 so that a large damping value cannot overshoot the target velocity.
    const float fraction = MathUtil::Clamp01(Time::FixedDeltaTime() * DampingVelocity);
    // Blends towards the forward vector of length 1, not towards zero. With a fraction of 0.1, a
    // forward speed of 20 becomes 20 + (1 - 20) * 0.1 = 18.1, and sideways speed shrinks by a
    // tenth.
    body.velocity = body.velocity + (forward - body.velocity) * fraction;
}

void Varn_BrakeFuncationality::PhysicsUpdate() {
    SceneObject* car = Car.Get();
    if (car == nullptr) return;
    auto* controller = car->GetComponent<CarController>();
    auto* body = car->GetComponent<Rigidbody>();
    if (controller == nullptr || body == nullptr) return;
    if (boost) Boost(*controller, *body);
    // Braking acts only while the controller reports direction 1; in other directions the flag has
    // no effect here.
    if (brake && controller->direction == 1) Brake(*body);
}

VARN_REGISTER(Varn_BrakeFuncationality, Component) {
    type.Field("Car", &Varn_BrakeFuncationality::Car);
    type.Field("CarMirror", &Varn_BrakeFuncationality::CarMirror);
    type.Field("DampingVelocity", &Varn_BrakeFuncationality::DampingVelocity);
    type.Field("boostamount", &Varn_BrakeFuncationality::boostamount);
    type.Field("brake", &Varn_BrakeFuncationality::brake);
    type.Field("boost", &Varn_BrakeFuncationality::boost);
    type.Field("gasin", &Varn_BrakeFuncationality::gasin);
    type.Operation("NosON", &Varn_BrakeFuncationality::NosON);
    type.Operation("NosOFF", &Varn_BrakeFuncationality::NosOFF);
    type.Operation("BikeNosON", &Varn_BrakeFuncationality::BikeNosON);
    type.Operation("BikeNosOFF", &Varn_BrakeFuncationality::BikeNosOFF);
    type.Operation("Spddown", &Varn_BrakeFuncationality::Spddown);
    type.Operation("Spddown1", &Varn_BrakeFuncationality::Spddown1);
    type.Operation("assingtag", &Varn_BrakeFuncationality::assingtag);
    type.Instance(&Varn_BrakeFuncationality::ins);
}

}  // namespace varn
