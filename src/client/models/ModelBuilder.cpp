/*
 * Collects shapes into one ProceduralModel through chained calls that return the builder. The bone
 * chosen last stays selected, so call order decides what a part hangs from. Each pushed part also
 * updates the measurements the director uses for culling, shadows and accessories. Building moves
 * the model out, so the builder is spent afterwards.
 */
#include "client/models/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varn {

ModelBuilder::ModelBuilder(std::string name) {
    model_.name = std::move(name);
}

ModelBuilder& ModelBuilder::On(Bone bone, Vec3 pivot) {
    model_.pivots[static_cast<std::size_t>(bone)] = pivot;
    current_ = bone;
    return *this;
}

ModelBuilder& ModelBuilder::Use(Bone bone) {
    current_ = bone;
    return *this;
}

ModelBuilder& ModelBuilder::Rest(Bone bone, Vec3 euler) {
    model_.rest[static_cast<std::size_t>(bone)] = Quat::Euler(euler);
    return *this;
}

ModelBuilder& ModelBuilder::Ground(float groundY, float hipY) {
    model_.groundY = groundY;
    model_.hipY = hipY;
    return *this;
}

ModelBuilder& ModelBuilder::Push(KitShape shape, Vec3 center, Vec3 size, Color color, Tint tint, Vec3 euler) {
    ModelPart part;
    part.shape = shape;
    part.bone = current_;
    part.local = Mat4::TRS(center, Quat::Euler(euler), size);
    part.color = color;
    part.tint = tint;
    model_.parts.push_back(part);
    // The widest sphere or box on the head sets where accessories sit; of equal widths the first
    // wins. A part centred at y 1.6 and 0.3 tall gives a headTop of 1.75.
    if (current_ == Bone::Head && (shape == KitShape::Sphere || shape == KitShape::Box) && size.x > model_.headWidth) {
        model_.headWidth = size.x;
        model_.headTop = center.y + size.y * 0.5f;
        model_.headZ = center.z;
    }
    if ((current_ == Bone::LegLeft || current_ == Bone::LegRight) && center.y < 0.2f) {
        model_.footWidth = size.x;
    }
    // Half the size's diagonal bounds the part however it is turned: a unit cube centred at y 1
    // reaches 1 + 0.87 = 1.87 from the origin.
    model_.radius = std::max(model_.radius, center.Length() + size.Length() * 0.5f);
    // Footprint of the resting model; turned parts are counted at their largest extent.
    const float reach = std::max({size.x, size.y, size.z}) * 0.5f;
    const bool turned = euler.SqrLength() > 0.0f;
    // Tails and rotor blades reach far out but cast little shadow.
    if (current_ == Bone::Tail || current_ == Bone::Rotor || current_ == Bone::TailRotor) return *this;
    model_.halfWidth = std::max(model_.halfWidth, std::abs(center.x) + (turned ? reach : size.x * 0.5f));
    model_.halfLength = std::max(model_.halfLength, std::abs(center.z) + (turned ? reach : size.z * 0.5f));
    return *this;
}

ModelBuilder& ModelBuilder::Add(KitShape shape, Vec3 center, Vec3 size, Color color, Vec3 euler) {
    return Push(shape, center, size, color, Tint::Own, euler);
}

ModelBuilder& ModelBuilder::AddPainted(KitShape shape, Vec3 center, Vec3 size, Tint tint, Vec3 euler) {
    return Push(shape, center, size, Color::White(), tint, euler);
}

ModelBuilder& ModelBuilder::AddPair(KitShape shape, Vec3 center, Vec3 size, Color color, Vec3 euler) {
    Push(shape, center, size, color, Tint::Own, euler);
    // Mirroring across x = 0 keeps the turn about x and reverses the other two: angles (10, 20,
    // 30) become (10, -20, -30).
    return Push(shape, {-center.x, center.y, center.z}, size, color, Tint::Own, {euler.x, -euler.y, -euler.z});
}

ModelBuilder& ModelBuilder::AddPaintedPair(KitShape shape, Vec3 center, Vec3 size, Tint tint, Vec3 euler) {
    Push(shape, center, size, Color::White(), tint, euler);
    return Push(shape, {-center.x, center.y, center.z}, size, Color::White(), tint, {euler.x, -euler.y, -euler.z});
}

ProceduralModel ModelBuilder::Build() {
    model_.radius = std::max(model_.radius, 0.5f);
    return std::move(model_);
}

}  // namespace varn
