#pragma once

#include <string>

namespace varn {

enum class AdErrorCode { NoFill, NoNetwork, NotReady, DisplayFailed, NotInitialized, Unspecified };

const char* AdErrorCodeName(AdErrorCode code);

// Why a load or a display did not happen.
struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

}  // namespace varn
