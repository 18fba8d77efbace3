#include "missions/Varn_ShotLevel.h"

#include "platform/engine/Reflect.h"

namespace varn {

bool Varn_ShotLevel::shootlevel = false;

VARN_REGISTER(Varn_ShotLevel, Component) {
    type.Property("shootlevel", &Varn_ShotLevel::ShootLevel, &Varn_ShotLevel::SetShootLevel);
}

}  // namespace varn
