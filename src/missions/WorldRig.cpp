#include "missions/WorldRig.h"

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

namespace {
// The type that carries the rig, found by name: the missions and vehicles do not include its
// header.
constexpr const char* kOwnerType = "VarnManager";
}  // namespace

WorldRig* WorldRig::Current() {
    // Types stay registered for the life of the process, so the one found is kept; the live
    // instance is asked for at every call.
    static const TypeInfo* owner = nullptr;
    if (owner == nullptr) owner = TypeRegistry::Find(kOwnerType);
    if (owner == nullptr || !owner->instance) return nullptr;
    return dynamic_cast<WorldRig*>(owner->instance().Get());
}

}  // namespace varn
