#include "missions/CarSeat.h"

#include "platform/engine/Component.h"
#include "services/GameHooks.h"

namespace varn {

namespace {
// The type of the seat, found by name: the missions do not include its header.
constexpr const char* kOwnerType = "Varn_CarEnExit";
}  // namespace

CarSeat* CarSeat::Latest() {
    return dynamic_cast<CarSeat*>(GameHooks::Instance(kOwnerType));
}

}  // namespace varn
