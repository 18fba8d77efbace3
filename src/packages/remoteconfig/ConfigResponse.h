#pragma once

#include "packages/remoteconfig/RemoteConfigOrigin.h"

namespace varn {

// What the fetch-completed event tells its listeners.
struct ConfigResponse {
    RemoteConfigOrigin requestOrigin = RemoteConfigOrigin::Default;
};

}  // namespace varn
