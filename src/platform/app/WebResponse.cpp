/*
 * Gives each request result a fixed name; the returned string literals stay valid for the whole
 * run and must not be freed.
 */
#include "platform/app/WebResponse.h"

namespace varn {

const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
    }
    return "InProgress";
}

}  // namespace varn
