#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"

namespace varn {

class Animator;

// Steps the animators of one engine. Every animator joins when it becomes active and
// enabled and leaves when it stops being so. Each frame, after Update, delayed calls
// and sequences (AfterUpdate), every member animator advances by the frame's game time
// (real time for AnimatorUpdateMode::UnscaledTime) times its speed, in the order they
// joined; then the IK pass runs for each of them in the same order. In a frame without
// game time (time scale 0) game-time animators are skipped entirely. Animators that join during the step wait
// for the next frame.
class AnimationService : public EngineService {
public:
    void AfterUpdate(float deltaTime) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t AnimatorCount() const;

private:
    bool IsFrozen(const Animator& animator) const;
    void Compact();

    std::vector<Ref<Animator>> animators_;
    bool iterating_ = false;
    bool holes_ = false;
    bool gameTimeStopped_ = false;
};

}  // namespace varn
