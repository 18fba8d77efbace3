#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class CarController;
class Rigidbody;

// The driving aids of the car being driven: the nitro (flames on children 10 and 11 of the
// car, a push along the car's centre-of-mass heading, the throttle held open once the car was
// nearly still) and the brake assist (the car's velocity pulled towards 1 unit per second
// forward while the control is held, only in a forward gear).
class Varn_BrakeFuncationality : public Component {
    VARN_COMPONENT(Varn_BrakeFuncationality)

    // Set each time the component becomes active.
    static Ref<Varn_BrakeFuncationality> ins;

    // The vehicle the aids act on; the seat sequence sets it to the car being driven.
    ObjectRef Car;
    // Per car; the entry at the saved "Car" index is shown while the brake assist is held.
    std::vector<ObjectRef> CarMirror;
    float DampingVelocity = 5.0f;
    float boostamount = 10.0f;
    bool brake = false;
    bool boost = false;
    // Once set the nitro also holds the throttle open; it is never cleared.
    bool gasin = false;

    // The nitro stops itself above this speed of the car controller.
    static constexpr float kBoostCutOff = 300.0f;
    static constexpr int kFlameChildA = 10;
    static constexpr int kFlameChildB = 11;

    void NosON();
    void NosOFF();
    void BikeNosON() { NosON(); }
    void BikeNosOFF() { NosOFF(); }
    void Spddown();
    void Spddown1();
    void assingtag(const std::string& tag);

    void OnEnable() override;
    void OnDisable() override;
    void PhysicsUpdate() override;

private:
    void ShowFlames(bool shown);
    void ShowMirror(bool shown);
    void Boost(CarController& controller, Rigidbody& body);
    void Brake(Rigidbody& body) const;

    // The frame from which the throttle is held open (0: none pending).
    std::uint64_t gasinAtFrame_ = 0;
};

}  // namespace varn
