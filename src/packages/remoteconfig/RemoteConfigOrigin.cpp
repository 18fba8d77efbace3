/*
 * Maps each origin to a fixed lowercase name.
 */
#include "packages/remoteconfig/RemoteConfigOrigin.h"

namespace varn {

const char* RemoteConfigOriginName(RemoteConfigOrigin origin) {
    switch (origin) {
        case RemoteConfigOrigin::Default:
            return "default";
        case RemoteConfigOrigin::Cached:
            return "cached";
        case RemoteConfigOrigin::Remote:
            return "remote";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "default";
}

}  // namespace varn
