/*
 * Answers time queries from the clock of whichever engine is current at the moment of the call,
 * and forwards scale changes to that engine; no time is stored here.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace varn {

float Time::DeltaTime() {
    const FrameTime& t = Engine::Current().Clock();
    return t.inPhysicsStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().Clock().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Engine::Current().Clock().fixedDeltaTime;
}
// Float steps widen as time grows, to about 0.002 s after 16384 s; GameTimeExact keeps the full
// double.
float Time::GameTime() {
    return static_cast<float>(Engine::Current().Clock().gameTime);
}
double Time::GameTimeExact() {
    return Engine::Current().Clock().gameTime;
}
float Time::RealTime() {
    return static_cast<float>(Engine::Current().Clock().realTime);
}
double Time::RealTimeExact() {
    return Engine::Current().Clock().realTime;
}
float Time::TimeScale() {
    return Engine::Current().Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}
std::uint64_t Time::FrameCount() {
    return Engine::Current().Clock().frameCount;
}

}  // namespace varn
