#pragma once

#include "client/models/ProceduralModel.h"

namespace varn {

// What a model is doing this frame, as read from the scene.
enum class Activity : unsigned char {
    Stand,  // idle or walking / running with the speed
    Jump,
    Fall,
    Crouch,
    Roll,
    RopeAim,
    RopeThrow,
    RopePull,
    Parachute,
    Ladder,
    Dead,
    Seated,   // in a car seat, hands at the wheel
    Astride,  // on a bike or the dinosaur, hands at the bars
    Vehicle,  // wheels and rotors only
};

struct Motion {
    Activity activity = Activity::Stand;
    float speed = 0.0f;      // metres per second along the ground
    float stride = 0.0f;     // the walk cycle's phase in radians
    float time = 0.0f;       // seconds, for breathing and rotors
    float wheelTurn = 0.0f;  // degrees the wheels have rolled
    float steer = 0.0f;      // degrees the front wheels point off straight
    float rotor = 0.0f;      // degrees the rotors have turned
    bool phoneUp = false;
    bool fourLegged = false;
    float lunge = 0.0f;  // a four-legged attack's reach: 0 at rest, 1 fully thrown forward
};

// Turns a Motion into bone rotations: the limbs swing with the stride, wider as the speed
// grows; idle figures breathe; the named activities hold their own poses.
class PoseSolver {
public:
    static void Solve(const ProceduralModel& model, const Motion& motion, ModelPose& pose);
    // The speed (m/s) from which a biped runs rather than walks.
    static constexpr float kRunSpeed = 3.5f;
    // The speed (m/s) at which a walk swings its limbs fully.
    static constexpr float kWalkSpeed = 2.0f;

private:
    static void Walk(const Motion& motion, ModelPose& pose);
    static void Gait(const ProceduralModel& model, const Motion& motion, ModelPose& pose);
    // The speed (m/s) from which a four-legged creature gallops rather than trots.
    static constexpr float kGallopSpeed = 4.0f;
    static void Hold(const ProceduralModel& model, const Motion& motion, ModelPose& pose);
};

}  // namespace varn
