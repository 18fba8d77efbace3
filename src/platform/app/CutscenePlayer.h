#pragma once

#include <functional>
#include <vector>

#include "platform/engine/BindingList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace varn {

// Plays a cut-scene of a fixed duration and says when it is over.
//
// Time runs in game time (it slows with the time scale and stops while it is 0), so a
// cut-scene lasts as long as the game's timed sequences that wait on it. When `time`
// reaches `duration`, in the player's Update, playback stops, `finished` turns true and
// the onFinished bindings, then the listeners, run: once per playback. Deactivating the
// player stops playback without finishing; with playOnAwake it plays from the start each
// time it becomes active.
class CutscenePlayer : public Component {
    VARN_COMPONENT(CutscenePlayer)

    float duration = 1.0f;
    bool playOnAwake = true;
    // Seconds played, 0 to duration.
    float time = 0.0f;
    bool isPlaying = false;
    bool finished = false;
    // Operations called when playback finishes (checked when added, like a button's).
    BindingList onFinished;

    // From the start, whether playing, finished or stopped.
    void Play();
    // Stops and rewinds without finishing.
    void Stop();
    void AddFinishedListener(std::function<void()> listener);
    bool AddFinishedBinding(const ComponentRef& target, std::string_view operation, Value argument = {});

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Finish();

    std::vector<std::function<void()>> listeners_;
};

}  // namespace varn
