/*
 * Steps an engine through game time, turning seconds into whole frames.
 */
#include "common/Advance.h"

#include "platform/engine/Engine.h"

namespace varn::test {

void AdvanceFrames(Engine& engine, int count, float frame) {
    for (int i = 0; i < count; ++i) engine.Step(frame);
}

void AdvanceSeconds(Engine& engine, double seconds, float frame) {
    // One second divided by the float 1/60 falls just short of 60; the added half keeps the cast
    // from giving 59.
    AdvanceFrames(engine, static_cast<int>(seconds / frame + 0.5), frame);
}

}  // namespace varn::test
