/*
 * Turns a pose into one model-space matrix per bone, each built on its parent's matrix.
 */
#include "client/models/ProceduralModel.h"

namespace varn {

namespace {
// Each bone's parent; the root has none.
constexpr std::array<Bone, kBoneCount> kParent{
    Bone::Root,                                      // root
    Bone::Root,                                      // body
    Bone::Body,                                      // head
    Bone::Body,                                      // arms
    Bone::Body, Bone::Root,                          // legs
    Bone::Root, Bone::Body,                          // tail
    Bone::Root, Bone::Root, Bone::Root, Bone::Root,  // wheels
    Bone::Root, Bone::Root,                          // rotors
};

std::size_t Index(Bone bone) {
    return static_cast<std::size_t>(bone);
}
}  // namespace

// Parents come before children in the Bone order, so a parent's matrix is ready when it is read; a
// new bone must keep to that. The root uses rootRotation, not its entry in rotations.
void ModelPose::BoneMatrices(const ProceduralModel& model, std::array<Mat4, kBoneCount>& out) const {
    out[0] = Mat4::Translation(rootOffset) * Mat4::Rotation(rootRotation);
    for (std::size_t b = 1; b < out.size(); ++b) {
        const Vec3 pivot = model.pivots[b];
        // Read from the right: pivot to the origin, rest turn, pose turn, then back.
        Mat4 turn =
            Mat4::Translation(pivot) * Mat4::Rotation(rotations[b] * model.rest[b]) * Mat4::Translation(pivot * -1.0f);
        // Applied outside the turn, so a leaning body still lifts straight up.
        if (b == Index(Bone::Body)) turn = Mat4::Translation(bodyOffset) * turn;
        out[b] = out[Index(kParent[b])] * turn;
    }
}

}  // namespace varn
