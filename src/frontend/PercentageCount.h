#pragma once

#include "platform/engine/Ref.h"

namespace varn {

class Text;

// A percentage that counts from 0 to 100 over a duration, written into a label every frame:
// "37%" while running, then "100 %" (with a space) once the duration has passed.
class PercentageCount {
public:
    void Start(float duration);
    // Advances by one frame of `deltaTime` seconds; does nothing once the count has ended.
    void Step(float deltaTime, const Ref<Text>& label);
    bool Running() const { return running_; }
    // The whole percentage for an elapsed time, halves going to the even neighbour.
    static int PercentAt(float elapsed, float duration);

private:
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    bool running_ = false;
};

}  // namespace varn
