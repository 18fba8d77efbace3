#include "missions/EnterButtons.h"

#include "platform/engine/Component.h"
#include "services/GameHooks.h"

namespace varn {

namespace {
// The type that owns the buttons, found by name: the missions do not include its header.
constexpr const char* kOwnerType = "Varn_TrigerManager";
}  // namespace

EnterButtons* EnterButtons::Current() {
    return dynamic_cast<EnterButtons*>(GameHooks::Instance(kOwnerType));
}

}  // namespace varn
