#include "missions/MissionBriefing.h"

#include "platform/engine/Component.h"
#include "services/GameHooks.h"

namespace varn {

namespace {
// The type that offers the briefing, found by name: the missions do not include its header.
constexpr const char* kOwnerType = "VarnManager";
}  // namespace

MissionBriefing* MissionBriefing::Current() {
    return dynamic_cast<MissionBriefing*>(GameHooks::Instance(kOwnerType));
}

}  // namespace varn
