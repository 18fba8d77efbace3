#include "missions/Varn_MissionHandler.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Reflect.h"

namespace varn {

Ref<Varn_MissionHandler> Varn_MissionHandler::Instance;
bool Varn_MissionHandler::genericlevel = false;
bool Varn_MissionHandler::boolspeed = false;

void Varn_MissionHandler::OnEnable() {
    Instance = Ref<Varn_MissionHandler>(this);
}

VARN_REGISTER(Varn_MissionHandler, Component) {
    type.Field("source", &Varn_MissionHandler::source);
    type.Field("SpeedMission", &Varn_MissionHandler::SpeedMission);
    type.Property("genericlevel", &Varn_MissionHandler::GenericLevel, &Varn_MissionHandler::SetGenericLevel);
    type.Property("boolspeed", &Varn_MissionHandler::BoolSpeed, &Varn_MissionHandler::SetBoolSpeed);
    type.Instance(&Varn_MissionHandler::Instance);
}

}  // namespace varn
