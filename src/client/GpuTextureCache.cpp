/*
 * Maps each engine texture to a GL texture name, keyed by the texture's address and kept in step
 * through its revision. Get does the lookup and calls Upload for new or changed pixels, while
 * Collect and the destructor delete GL names. Entries hold weak references, so the cache keeps no
 * texture alive. The GL context that owns the names must be current for calls that reach GL.
 */
#include "client/GpuTextureCache.h"

namespace varn {

namespace {
// Compares ownership rather than addresses, so a new texture is told apart from a freed one whose
// address it reuses.
bool SameOwner(const std::weak_ptr<const Texture>& a, const std::shared_ptr<const Texture>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

GpuTextureCache::~GpuTextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
}

void GpuTextureCache::Upload(const Texture& texture, GLuint id) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The engine stores rows bottom first, which is also what GL expects: v = 0 is the bottom.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GLuint GpuTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (texture == nullptr || !texture->HasPixels()) return 0;
    auto found = entries_.find(texture.get());
    if (found != entries_.end() && SameOwner(found->second.source, texture)) {
        Entry& entry = found->second;
        if (entry.revision != texture->Revision()) {
            Upload(*texture, entry.id);
            entry.revision = texture->Revision();
        }
        return entry.id;
    }
    // Reached for an unknown address, or for a new texture at a freed one's address. The latter
    // finds the old entry and replaces its pixels under the same GL name.
    Entry& entry = entries_[texture.get()];
    if (entry.id == 0) glGenTextures(1, &entry.id);
    entry.source = texture;
    entry.revision = texture->Revision();
    Upload(*texture, entry.id);
    return entry.id;
}

void GpuTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace varn
