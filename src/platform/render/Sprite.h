#pragma once

#include <memory>
#include <string>

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace varn {

// A region of a texture shown by interface images. Sprites are shared assets.
class Sprite {
public:
    // The region is in texture pixels; one reaching outside the texture is reported and
    // cut to it. A missing texture gives an empty sprite (and an error naming it).
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect region, Vec2 pivot = {0.5f, 0.5f});
    // The whole texture, named after it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, Rect region,
                                          Vec2 pivot = {0.5f, 0.5f});

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const Rect& Region() const { return region_; }
    // Normalised within the region: (0.5, 0.5) is its centre.
    Vec2 Pivot() const { return pivot_; }
    // The region in texture coordinates 0..1, for drawing.
    Rect UvRect() const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect region_;
    Vec2 pivot_;
};

}  // namespace varn
