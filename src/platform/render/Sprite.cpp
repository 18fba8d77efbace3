/*
 * Builds sprites whose region is fitted to the texture once, in the constructor, which both Create
 * forms go through. UvRect then only has to divide the stored region by the texture size.
 */
#include "platform/render/Sprite.h"

#include "platform/engine/Log.h"

namespace varn {
namespace {

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// For a 64 x 64 texture, a region at (48, 0) sized 32 x 16 has its far corner at (80, 16), so it
// is cut to 16 x 16 at the same position.
Rect FitRegion(const std::string& name, const Texture* texture, Rect region) {
    if (texture == nullptr) {
        Log::Error("Sprite '" + name + "' has no texture");
        return {};
    }
    const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    const Rect fitted = Rect::Intersection(whole, Rect::FromCorners(region.Min(), region.Max()));
    if (!(fitted == region)) {
        Log::Error("Sprite '" + name + "': region " + Describe(region) + " reaches outside texture '" +
                   texture->Name() + "' " + Describe(whole) + "; cut to " + Describe(fitted));
    }
    return fitted;
}

}  // namespace

// FitRegion reads the members because the parameters have been moved from by then. This relies on
// name_ and texture_ being declared before region_.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect region, Vec2 pivot)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      region_(FitRegion(name_, texture_.get(), region)),
      pivot_(pivot) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    // Name and size are taken before the return statement moves the texture away.
    std::string name = texture != nullptr ? texture->Name() : std::string("(none)");
    const Rect whole = texture != nullptr
                           ? Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}
                           : Rect{};
    return std::make_shared<Sprite>(std::move(name), std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Rect region, Vec2 pivot) {
    return std::make_shared<Sprite>(std::move(name), std::move(texture), region, pivot);
}

Rect Sprite::UvRect() const {
    if (texture_ == nullptr) return {};
    const float w = static_cast<float>(texture_->Width());
    const float h = static_cast<float>(texture_->Height());
    // Texture sizes are at least 1, so this never divides by zero. In a 64 pixel wide texture, x
    // 16 and width 32 give 0.25 and 0.5.
    return {region_.x / w, region_.y / h, region_.width / w, region_.height / h};
}

}  // namespace varn
