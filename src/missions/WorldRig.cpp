#include "missions/WorldRig.h"

#include "platform/engine/Component.h"
#include "services/GameHooks.h"

namespace varn {

namespace {
// The type that carries the rig, found by name: the missions and vehicles do not include its
// header.
constexpr const char* kOwnerType = "VarnManager";
}  // namespace

WorldRig* WorldRig::Current() {
    return dynamic_cast<WorldRig*>(GameHooks::Instance(kOwnerType));
}

}  // namespace varn
