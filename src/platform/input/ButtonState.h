#pragma once

#include <cstdint>

namespace varn {

// One key or button as the game reads it: held, pressed this frame, released this frame.
//
// Feeding (Feed) may happen at any time; what was fed becomes visible at the next
// Latch, which the input service runs at the start of each frame. Every change of the
// fed state is one edge, and each frame shows at most one edge, so nothing fed between
// two frames is lost: a press and release fed together (a tap) read as pressed and held in
// the next frame and as released in the frame after it. More than two changes between two
// frames keep the final state but drop the inner press-release pairs.
class ButtonState {
public:
    void Feed(bool down);
    void Latch();
    // Forgets everything fed and shown (focus loss, scene tools).
    void Reset();

    bool Held() const { return held_; }
    bool Down() const { return down_; }
    bool Up() const { return up_; }
    // The last state fed, not yet necessarily visible.
    bool Fed() const { return fed_; }

private:
    static constexpr int kMaxPendingEdges = 2;

    bool pending_[kMaxPendingEdges] = {false, false};
    std::uint8_t pendingCount_ = 0;
    bool fed_ = false;
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
};

}  // namespace varn
