#include "client/GpuMeshCache.h"

namespace varn {

namespace {
// The same object, not just the same address: a freed mesh's address can be reused.
bool SameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

const GpuMeshCache::Entry* GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (mesh == nullptr) return nullptr;
    auto found = entries_.find(mesh.get());
    if (found != entries_.end() && SameOwner(found->second.source, mesh)) return &found->second;
    Entry& entry = entries_[mesh.get()];
    entry.source = mesh;
    entry.gpu.Upload(*mesh);
    entry.triangles = static_cast<std::size_t>(entry.gpu.IndexCount() / 3);
    return &entry;
}

void GpuMeshCache::Collect() {
    std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace varn
