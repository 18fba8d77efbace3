#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/Mat4.h"
#include "client/models/KitMeshes.h"
#include "platform/engine/Color.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"

namespace varn {

// The joints a model's parts hang from. Each turns about its own pivot; the body carries
// the head, the arms and the tail, the root carries the legs, wheels and rotors. Four-legged
// creatures use the arms as front legs and the legs as hind legs.
enum class Bone : unsigned char {
    Root,
    Body,
    Head,
    ArmLeft,
    ArmRight,
    LegLeft,
    LegRight,
    Tail,
    WheelFrontLeft,
    WheelFrontRight,
    WheelRearLeft,
    WheelRearRight,
    Rotor,
    TailRotor,
};
inline constexpr int kBoneCount = 14;

// Where a part takes its colour from: its own, or the paint of the object it stands for
// (the car's paint, the form's colour), as is or darkened.
enum class Tint : unsigned char { Own, Paint, PaintDark, PaintLight };

struct ModelPart {
    KitShape shape = KitShape::Box;
    Bone bone = Bone::Root;
    Mat4 local;  // the unit shape into the bone's frame (before the bone turns)
    Color color = Color::White();
    Tint tint = Tint::Own;
};

// A model assembled from unit shapes, in the frame of the object it stands for: x right,
// y up, z forward, in metres.
struct ProceduralModel {
    std::string name;
    std::vector<ModelPart> parts;
    std::array<Vec3, kBoneCount> pivots{};
    // Each bone's resting turn, under whatever the pose adds (a hunched back, reaching arms).
    std::array<Quat, kBoneCount> rest{};
    // The height of the lowest point (where the blob shadow goes) and of the hips.
    float groundY = 0.0f;
    float hipY = 0.9f;
    // Half the footprint across (x) and along (z), for the shadow.
    float halfWidth = 0.3f;
    float halfLength = 0.3f;
    // Where worn things go: the top of the head (its centre's z), the head's width, the feet.
    float headTop = 0.0f;
    float headZ = 0.0f;
    float headWidth = 0.0f;
    float footWidth = 0.18f;
    // How far from the origin the furthest part reaches (for culling).
    float radius = 1.0f;
};

// How each bone is turned this frame, and how the whole body is lifted.
struct ModelPose {
    std::array<Quat, kBoneCount> rotations{};
    Vec3 rootOffset;
    Quat rootRotation = Quat::Identity();
    Vec3 bodyOffset;

    // The model-space matrix of every bone (parents first).
    void BoneMatrices(const ProceduralModel& model, std::array<Mat4, kBoneCount>& out) const;
};

}  // namespace varn
