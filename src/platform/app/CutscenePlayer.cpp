/*
 * Counts game time from Play up to a fixed duration, then announces the end. Enabling may start
 * playback, Update advances it, and Finish settles the fields before it runs the bindings and then
 * the listeners. Stop, also used on disable, rewinds without announcing anything.
 */
#include "platform/app/CutscenePlayer.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace varn {

void CutscenePlayer::Play() {
    // Written as a negation so that NaN, which fails every comparison, is caught along with
    // negative values.
    if (!(duration >= 0.0f)) {
        Log::Error("CutscenePlayer on '" + Object().Name() + "': duration must be 0 or more, got " +
                   std::to_string(duration) + "; playing for 0 s");
        duration = 0.0f;
    }
    time = 0.0f;
    finished = false;
    isPlaying = true;
}

void CutscenePlayer::Stop() {
    time = 0.0f;
    isPlaying = false;
}

void CutscenePlayer::AddFinishedListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void CutscenePlayer::OnEnable() {
    if (playOnAwake) Play();
}

void CutscenePlayer::OnDisable() {
    Stop();
}

void CutscenePlayer::Update() {
    if (!isPlaying) return;
    time += Time::DeltaTime();
    // A duration of 0 therefore finishes on the next Update, not inside Play.
    if (time >= duration) Finish();
}

void CutscenePlayer::Finish() {
    // Cuts the overshoot: 0.98 s plus a 0.05 s frame gives 1.03, stored as 1 for a duration of 1.
    // The fields are set before the calls below, since a Play made from one of them would
    // otherwise be undone.
    time = duration;
    isPlaying = false;
    finished = true;
    // Calls may deactivate this object, start the player again or add listeners: they run
    // from copies, and a restart among them is a new playback that the rest still precede.
    const std::vector<std::function<void()>> listeners = listeners_;
    onFinished.Call(*this, Value{});
    for (const auto& listener : listeners) listener();
}

bool CutscenePlayer::AddFinishedBinding(const ComponentRef& target, std::string_view operation, Value argument) {
    return onFinished.Add(*this, target, operation, std::move(argument), ValueKind::None);
}

VARN_REGISTER(CutscenePlayer, Component) {
    type.Field("duration", &CutscenePlayer::duration);
    type.Field("playOnAwake", &CutscenePlayer::playOnAwake);
    type.Field("time", &CutscenePlayer::time);
    type.Field("isPlaying", &CutscenePlayer::isPlaying);
    type.Field("finished", &CutscenePlayer::finished);
    type.Operation("Play", &CutscenePlayer::Play);
    type.Operation("Stop", &CutscenePlayer::Stop);
}

}  // namespace varn
