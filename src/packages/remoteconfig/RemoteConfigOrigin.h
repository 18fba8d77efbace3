#pragma once

namespace varn {

// Where the values of a completed fetch come from: the defaults the game reads with (no
// response at all), the last good response kept on disk, or the service itself.
enum class RemoteConfigOrigin { Default, Cached, Remote };

const char* RemoteConfigOriginName(RemoteConfigOrigin origin);

}  // namespace varn
