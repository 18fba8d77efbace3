#pragma once

#include "client/models/ProceduralModel.h"

namespace varn {

// Assembles a ProceduralModel part by part. Sizes are the shape's full extents in metres;
// angles are degrees about x, y and z (applied as Quat::Euler does).
class ModelBuilder {
public:
    explicit ModelBuilder(std::string name);

    ModelBuilder& On(Bone bone, Vec3 pivot);
    // Parts that follow hang from this bone.
    ModelBuilder& Use(Bone bone);

    ModelBuilder& Rest(Bone bone, Vec3 euler);
    ModelBuilder& Ground(float groundY, float hipY);

    ModelBuilder& Add(KitShape shape, Vec3 center, Vec3 size, Color color, Vec3 euler = {});
    ModelBuilder& AddPainted(KitShape shape, Vec3 center, Vec3 size, Tint tint = Tint::Paint, Vec3 euler = {});
    // A part mirrored across x = 0 as well (both arms, both headlights).
    ModelBuilder& AddPair(KitShape shape, Vec3 center, Vec3 size, Color color, Vec3 euler = {});
    ModelBuilder& AddPaintedPair(KitShape shape, Vec3 center, Vec3 size, Tint tint = Tint::Paint, Vec3 euler = {});

    ProceduralModel Build();

private:
    ModelBuilder& Push(KitShape shape, Vec3 center, Vec3 size, Color color, Tint tint, Vec3 euler);

    ProceduralModel model_;
    Bone current_ = Bone::Root;
};

}  // namespace varn
