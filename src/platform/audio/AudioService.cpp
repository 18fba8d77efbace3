/*
 * Steps the registered sources once per frame and gathers what they play into voices_, which is
 * rebuilt each time and stays readable until the next AfterUpdate. Sources add and remove
 * themselves, in OnEnable and OnDisable.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"

namespace varn {

AudioService::AudioService() {
    voices_.reserve(64);
}

void AudioService::Add(AudioSource& source) {
    sources_.push_back(Ref<AudioSource>(source));
}

void AudioService::Remove(AudioSource& source) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i].Get() != &source) continue;
        // During a step the slot is only nulled: erasing would shift the later sources down and
        // make the loop skip one.
        if (iterating_) {
            sources_[i] = nullptr;
            holes_ = true;
        } else {
            sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

std::size_t AudioService::SourceCount() const {
    return static_cast<std::size_t>(
        std::count_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& s) { return bool(s); }));
}

void AudioService::AfterUpdate(float deltaTime) {
    voices_.clear();
    iterating_ = true;
    const float realDelta = Time::UnscaledDeltaTime();
    // Fixed before the loop, so a source added during it first steps in the next frame.
    const std::size_t count = sources_.size();
    for (std::size_t i = 0; i < count; ++i) {
        AudioSource* source = sources_[i].Get();
        if (source == nullptr || !source->IsActiveAndEnabled()) continue;
        source->Step(source->ignoreTimeScale ? realDelta : deltaTime, voices_);
    }
    iterating_ = false;
    if (holes_) Compact();
}

void AudioService::Compact() {
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    holes_ = false;
}

}  // namespace varn
