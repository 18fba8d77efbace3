#include "app/PlayerDevice.h"

namespace varn {

PlayerDeviceMaker g_playerDevice;

}  // namespace varn
