#pragma once

#include <functional>
#include <utility>

#include "platform/engine/EngineService.h"

namespace varn {

// Lets the client draw at the engine's drawing point of the frame (after LateUpdate,
// before end-of-frame waits). Without a callback the frame draws nothing, which is how a
// screenshot skips the frames before the one it keeps.
class ClientDrawHook : public EngineService {
public:
    void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    void Draw() override {
        if (callback_) callback_();
    }

private:
    std::function<void()> callback_;
};

}  // namespace varn
