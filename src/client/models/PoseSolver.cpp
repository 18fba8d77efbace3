/*
 * Turns one frame's motion into bone rotations and offsets. Solve resets the pose, turns wheels
 * and rotors, and stops there for a vehicle. Otherwise it picks one branch: Gait for four-legged
 * models, Walk for a standing or moving biped, Hold for the other activities. The raised phone arm
 * comes last so that it overrides the chosen pose. Angles are in degrees, while stride and the
 * sine phases are in radians.
 */
#include "client/models/PoseSolver.h"

#include <cmath>

#include "platform/engine/MathUtil.h"

namespace varn {

namespace {
// Replaces the bone's rotation rather than adding to it, so the last call for a bone wins.
// Negative x swings a hanging limb forward, as with the seated thighs at -85.
void Set(ModelPose& pose, Bone bone, float x, float y = 0.0f, float z = 0.0f) {
    pose.rotations[static_cast<std::size_t>(bone)] = Quat::Euler(x, y, z);
}
}  // namespace

void PoseSolver::Solve(const ProceduralModel& model, const Motion& motion, ModelPose& pose) {
    // Clears what an earlier frame left, so bones not set below stay at rest.
    pose = ModelPose{};
    const float roll = motion.wheelTurn;
    // The roll applies first, about the axle, and the steering then yaws the rolling wheel. In the
    // other order a steered wheel would wobble about the car's axis.
    pose.rotations[static_cast<std::size_t>(Bone::WheelFrontLeft)] =
        Quat::Euler(0.0f, motion.steer, 0.0f) * Quat::Euler(roll, 0.0f, 0.0f);
    pose.rotations[static_cast<std::size_t>(Bone::WheelFrontRight)] =
        pose.rotations[static_cast<std::size_t>(Bone::WheelFrontLeft)];
    Set(pose, Bone::WheelRearLeft, roll);
    Set(pose, Bone::WheelRearRight, roll);
    Set(pose, Bone::Rotor, 0.0f, motion.rotor);
    // The tail rotor turns about x, half as fast again: 100 degrees of rotor gives 150 here.
    Set(pose, Bone::TailRotor, motion.rotor * 1.5f);
    if (motion.activity == Activity::Vehicle) return;
    // Tested before the activity, so a four-legged model goes to Gait even when it jumps or falls;
    // Gait singles out only Dead.
    if (motion.fourLegged) {
        Gait(model, motion, pose);
    } else if (motion.activity == Activity::Stand) {
        Walk(motion, pose);
    } else {
        Hold(model, motion, pose);
    }
    if (motion.phoneUp) Set(pose, Bone::ArmRight, -150.0f, 0.0f, -25.0f);
}

void PoseSolver::Walk(const Motion& motion, ModelPose& pose) {
    // A full walking swing from a brisk walk on; running swings wider still.
    const float pace = MathUtil::Clamp01(motion.speed / kWalkSpeed);
    // Zero up to 3.5 m/s and full at 7. At 2 m/s the legs swing 32 degrees and the arms 26; at 7
    // m/s both reach 46.
    const float running = MathUtil::Clamp01((motion.speed - kRunSpeed) / kRunSpeed);
    const float swing = std::sin(motion.stride);
    const float legs = 32.0f * pace + 14.0f * running;
    const float arms = 26.0f * pace + 20.0f * running;
    // The legs are half a cycle apart, and each arm swings against the leg on its own side.
    Set(pose, Bone::LegLeft, swing * legs);
    Set(pose, Bone::LegRight, -swing * legs);
    Set(pose, Bone::ArmLeft, -swing * arms, 0.0f, -3.0f * running);
    Set(pose, Bone::ArmRight, swing * arms, 0.0f, 3.0f * running);
    Set(pose, Bone::Body, 4.0f * pace + 8.0f * running, swing * 5.0f * pace);
    Set(pose, Bone::Tail, 0.0f, swing * 15.0f);
    // Each step lifts the body a little; standing still, breathing does.
    const float breath = std::sin(motion.time * 2.2f);
    // The lift peaks twice a cycle, as the legs pass each other: 0.05 m at a full walk, 0.1 m at a
    // full run. Breathing fades out as the pace rises.
    pose.bodyOffset.y = std::abs(std::cos(motion.stride)) * 0.05f * (pace + running) + breath * 0.012f * (1.0f - pace);
    Set(pose, Bone::Head, breath * 1.5f * (1.0f - pace));
    // Below 0.1 m/s the arms hang and move with the breath, replacing the swing set above.
    if (pace < 0.05f) {
        Set(pose, Bone::ArmLeft, breath * 2.0f, 0.0f, -2.0f - breath * 1.5f);
        Set(pose, Bone::ArmRight, -breath * 2.0f, 0.0f, 2.0f + breath * 1.5f);
    }
}

void PoseSolver::Gait(const ProceduralModel& model, const Motion& motion, ModelPose& pose) {
    if (motion.activity == Activity::Dead) {
        // Fallen on its side, legs out stiff.
        pose.rootRotation = Quat::Euler(0.0f, 0.0f, 88.0f);
        // Raises the fallen body by most of its half width, since it now lies on its side: 0.24 m
        // for a half width of 0.3.
        pose.rootOffset = {0.0f, model.halfWidth * 0.8f, 0.0f};
        Set(pose, Bone::ArmLeft, -25.0f);
        Set(pose, Bone::ArmRight, -15.0f);
        Set(pose, Bone::LegLeft, 20.0f);
        Set(pose, Bone::LegRight, 10.0f);
        // Leaving here keeps the body still, without the breathing and tail wag below.
        return;
    }
    // Walking and trotting, diagonal pairs move together; galloping, the front legs reach
    // together, then the hind legs push together, and the back rocks with them.
    const float pace = MathUtil::Clamp01(motion.speed / 3.0f);
    // Zero up to 4 m/s and full at 8, blending the trot into the gallop. The reach is 15 degrees
    // at 1.5 m/s, 30 at 3 and 45 at 8.
    const float gallop = MathUtil::Clamp01((motion.speed - kGallopSpeed) / kGallopSpeed);
    const float reach = (30.0f + 15.0f * gallop) * pace;
    const float s = motion.stride;
    const float pi = MathUtil::kPi;
    Set(pose, Bone::ArmLeft, std::sin(s) * reach);
    // At gallop 0 the right front leg is half a cycle from the left and matches the left hind leg.
    // At gallop 1 it is only 0.35 radians off the left front, and the hind legs form the opposite
    // pair.
    Set(pose, Bone::ArmRight, std::sin(s + MathUtil::Lerp(pi, 0.35f, gallop)) * reach);
    Set(pose, Bone::LegLeft, std::sin(s + pi) * reach);
    Set(pose, Bone::LegRight, std::sin(s + MathUtil::Lerp(0.0f, pi + 0.35f, gallop)) * reach);
    const float breath = std::sin(motion.time * 2.0f);
    Set(pose, Bone::Body, std::sin(s) * 7.0f * gallop);
    Set(pose, Bone::Tail, 0.0f, std::sin(motion.time * (pace > 0.05f ? 6.0f : 9.0f)) * 20.0f);
    // The head hangs from the body, so it turns against the body's rocking: 7 degrees less 5
    // leaves 2 at full gallop.
    Set(pose, Bone::Head, breath * 3.0f * (1.0f - pace) - std::sin(s) * 5.0f * gallop);
    pose.bodyOffset.y = std::abs(std::cos(s)) * (0.04f + 0.06f * gallop) * pace + breath * 0.01f;
    // The offsets add to the pose so far, while the limb, body and head angles replace the gait's.
    // With hips at 0.9 a full lunge moves the model 0.54 m forward and lowers the body 0.072 m.
    if (motion.lunge > 0.0f) {
        // The attack: the body drops and springs forward, the front legs reach out, the hind
        // legs push off and the jaws come up to bite.
        const float l = motion.lunge;
        pose.rootOffset.z += model.hipY * 0.6f * l;
        pose.bodyOffset.y -= model.hipY * 0.08f * l;
        Set(pose, Bone::Body, 6.0f * l);
        Set(pose, Bone::Head, -12.0f * l);
        Set(pose, Bone::ArmLeft, -45.0f * l);
        Set(pose, Bone::ArmRight, -40.0f * l);
        Set(pose, Bone::LegLeft, 25.0f * l);
        Set(pose, Bone::LegRight, 25.0f * l);
    }
}

// Sets fixed poses; a bone that a case leaves out stays at its rest. The slow wave, one cycle in
// about two seconds, keeps falling, hanging and climbing figures moving.
void PoseSolver::Hold(const ProceduralModel& model, const Motion& motion, ModelPose& pose) {
    const float wave = std::sin(motion.time * 3.0f);
    switch (motion.activity) {
        case Activity::Jump:
            Set(pose, Bone::LegLeft, -50.0f);
            Set(pose, Bone::LegRight, 15.0f);
            Set(pose, Bone::ArmLeft, -150.0f, 0.0f, -10.0f);
            Set(pose, Bone::ArmRight, -150.0f, 0.0f, 10.0f);
            break;
        case Activity::Fall:
            Set(pose, Bone::LegLeft, -15.0f, 0.0f, -12.0f);
            Set(pose, Bone::LegRight, 10.0f, 0.0f, 12.0f);
            Set(pose, Bone::ArmLeft, 0.0f, 0.0f, -110.0f + wave * 10.0f);
            Set(pose, Bone::ArmRight, 0.0f, 0.0f, 110.0f - wave * 10.0f);
            break;
        case Activity::Crouch:
        case Activity::Roll:
            // The body offset lowers only the torso and what hangs from it, while the root offset
            // lowers the legs too. With hips at 0.9 the torso drops 0.315 + 0.27 = 0.585 m.
            pose.bodyOffset.y = -model.hipY * 0.35f;
            Set(pose, Bone::Body, 25.0f);
            Set(pose, Bone::LegLeft, -70.0f);
            Set(pose, Bone::LegRight, -40.0f);
            Set(pose, Bone::ArmLeft, -40.0f);
            Set(pose, Bone::ArmRight, -40.0f);
            pose.rootOffset.y = -model.hipY * 0.3f;
            break;
        case Activity::RopeAim:
            Set(pose, Bone::ArmRight, -95.0f, 0.0f, 10.0f);
            Set(pose, Bone::ArmLeft, -30.0f);
            Set(pose, Bone::LegLeft, -10.0f);
            Set(pose, Bone::LegRight, 10.0f);
            break;
        case Activity::RopeThrow:
            Set(pose, Bone::ArmRight, -160.0f, 0.0f, 5.0f);
            Set(pose, Bone::ArmLeft, 20.0f);
            Set(pose, Bone::Body, -8.0f, 15.0f);
            Set(pose, Bone::LegLeft, -20.0f);
            Set(pose, Bone::LegRight, 15.0f);
            break;
        case Activity::RopePull:
            Set(pose, Bone::ArmLeft, -165.0f, 0.0f, 8.0f);
            Set(pose, Bone::ArmRight, -170.0f, 0.0f, -8.0f);
            Set(pose, Bone::LegLeft, -25.0f + wave * 8.0f);
            Set(pose, Bone::LegRight, 5.0f - wave * 8.0f);
            break;
        case Activity::Parachute:
            Set(pose, Bone::ArmLeft, 0.0f, 0.0f, -160.0f);
            Set(pose, Bone::ArmRight, 0.0f, 0.0f, 160.0f);
            Set(pose, Bone::LegLeft, wave * 6.0f);
            Set(pose, Bone::LegRight, -wave * 6.0f);
            break;
        case Activity::Ladder:
            // Opposite limbs climb together: at wave 1 the right arm reaches to -165 while the
            // left leg lifts to -50.
            Set(pose, Bone::ArmLeft, -150.0f + wave * 15.0f);
            Set(pose, Bone::ArmRight, -150.0f - wave * 15.0f);
            Set(pose, Bone::LegLeft, -30.0f - wave * 20.0f);
            Set(pose, Bone::LegRight, -30.0f + wave * 20.0f);
            break;
        case Activity::Dead:
            pose.rootRotation = Quat::Euler(-90.0f, 0.0f, 0.0f);
            pose.rootOffset = {0.0f, 0.15f, -model.hipY};
            Set(pose, Bone::ArmLeft, 0.0f, 0.0f, -70.0f);
            Set(pose, Bone::ArmRight, 0.0f, 0.0f, 70.0f);
            break;
        case Activity::Seated:
            // Thighs forward, hands out to the wheel, the hips sunk into the seat cushion.
            pose.rootOffset.y = -model.hipY * 1.25f;
            Set(pose, Bone::LegLeft, -85.0f);
            Set(pose, Bone::LegRight, -85.0f);
            Set(pose, Bone::ArmLeft, -70.0f, 0.0f, 8.0f);
            Set(pose, Bone::ArmRight, -70.0f, 0.0f, -8.0f);
            break;
        case Activity::Astride:
            // On a saddle: the hips on the seat, legs apart and forward, hands at the bars.
            pose.rootOffset.y = -model.hipY;
            Set(pose, Bone::LegLeft, -45.0f, 0.0f, -20.0f);
            Set(pose, Bone::LegRight, -45.0f, 0.0f, 20.0f);
            Set(pose, Bone::Body, 18.0f);
            Set(pose, Bone::ArmLeft, -65.0f, 0.0f, 10.0f);
            Set(pose, Bone::ArmRight, -65.0f, 0.0f, -10.0f);
            break;
        // Solve handles these two before calling Hold; they are listed so that the switch names
        // every activity.
        case Activity::Stand:
        case Activity::Vehicle:
            break;
    }
}

}  // namespace varn
