#include "missions/MissionBriefing.h"

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace varn {

namespace {
// The type that offers the briefing, found by name: the missions do not include its header.
constexpr const char* kOwnerType = "VarnManager";
}  // namespace

MissionBriefing* MissionBriefing::Current() {
    const TypeInfo* type = TypeRegistry::Find(kOwnerType);
    if (type == nullptr || !type->instance) return nullptr;
    return dynamic_cast<MissionBriefing*>(type->instance().Get());
}

}  // namespace varn
