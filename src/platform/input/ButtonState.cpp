#include "platform/input/ButtonState.h"

namespace varn {

void ButtonState::Feed(bool down) {
    if (down == fed_) return;
    fed_ = down;
    if (pendingCount_ < kMaxPendingEdges) {
        pending_[pendingCount_++] = down;
    } else {
        // A third change undoes the second one: the state ends as after the first edge.
        --pendingCount_;
    }
}

void ButtonState::Latch() {
    down_ = false;
    up_ = false;
    if (pendingCount_ == 0) return;
    const bool next = pending_[0];
    pending_[0] = pending_[1];
    --pendingCount_;
    held_ = next;
    down_ = next;
    up_ = !next;
}

void ButtonState::Reset() {
    *this = ButtonState();
}

}  // namespace varn
