#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace varn {

// GL textures for the engine's textures, uploaded when first drawn and again whenever the
// texture's pixels change (its revision moves). Textures without pixels have no GL texture
// (0): they draw as their material's colour alone.
class GpuTextureCache {
public:
    GpuTextureCache() = default;
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;
    ~GpuTextureCache();

    GLuint Get(const std::shared_ptr<const Texture>& texture);
    // Releases the GL textures of textures that no longer exist.
    void Collect();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        GLuint id = 0;
        std::uint32_t revision = 0;
    };
    static void Upload(const Texture& texture, GLuint id);

    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace varn
