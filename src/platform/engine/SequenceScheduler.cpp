/*
 * Keeps coroutines in one list of entries, runs each first step at once in Start, and later
 * resumes those whose wait is over. Resume runs a single step and hands a finished or stopped
 * coroutine to Finish, which destroys it but leaves its entry in place. ResumeDue and
 * ResumeEndOfFrame walk the list by index, because a step may add entries, and call Compact only
 * after their loop, so no index shifts while they walk.
 */
#include "platform/engine/SequenceScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"

namespace varn {

// Since nothing is rethrown, the coroutine goes on to its final suspend point. Resume then sees
// done() and destroys it like one that ended normally, and the other sequences keep running.
void Sequence::promise_type::unhandled_exception() {
    Log::Error("A timed sequence ended with an exception; it is stopped.");
}

SequenceScheduler::~SequenceScheduler() {
    Clear();
}

void SequenceScheduler::Clear() {
    // Coroutine handles do not own their frames, so dropping the entries alone would leak them.
    // Destroying a suspended frame also runs the destructors of its local variables.
    for (Entry& entry : entries_) {
        if (entry.handle) entry.handle.destroy();
    }
    entries_.clear();
}

SequenceId SequenceScheduler::Start(const Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    // An empty Sequence uses up no id; 0 tells the caller that nothing was started.
    if (!handle) return 0;
    SequenceId id = nextId_++;
    entries_.push_back({id, handle, owner.HandleId(), false, false});
    // The body has not begun yet, as a Sequence suspends on creation. If it ends within this first
    // step, the returned id is already no longer running.
    Resume(entries_.size() - 1);
    return id;
}

void SequenceScheduler::Finish(Entry& entry) {
    if (entry.handle) entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    dirty_ = true;
}

void SequenceScheduler::Resume(std::size_t index) {
    Sequence::Handle handle = entries_[index].handle;
    SequenceId id = entries_[index].id;
    entries_[index].running = true;
    // Clears the old wait, so that the kind found after the step is one set during that step.
    handle.promise().wait = WaitKind::None;
    handle.resume();
    // The step may have started other sequences (entries_ may have moved): find it again.
    if (index >= entries_.size() || entries_[index].id != id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        index = static_cast<std::size_t>(it - entries_.begin());
    }
    Entry& entry = entries_[index];
    entry.running = false;
    // A stop requested during the step takes effect here, once the coroutine is suspended and may
    // be destroyed.
    if (entry.stopped || handle.done()) Finish(entry);
}

void SequenceScheduler::Stop(SequenceId id) {
    for (Entry& entry : entries_) {
        if (entry.id != id || !entry.handle) continue;
        // Destroying a coroutine while it executes is undefined behaviour, so a running one is
        // only marked and Resume finishes it.
        if (entry.running) {
            entry.stopped = true;
        } else {
            Finish(entry);
        }
        return;
    }
}

void SequenceScheduler::StopAll(const Component& owner) {
    HandleTable::Id id = owner.HandleId();
    for (Entry& entry : entries_) {
        // Index and serial must both match; an entry with the same index but another serial
        // belongs to a different owner.
        if (!entry.handle || entry.owner.index != id.index || entry.owner.serial != id.serial) continue;
        if (entry.running) {
            entry.stopped = true;
        } else {
            Finish(entry);
        }
    }
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && e.handle && !e.stopped; });
}

std::size_t SequenceScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

bool SequenceScheduler::IsReady(const Sequence::promise_type& promise, std::uint64_t frame, double gameTime,
                                double realTime) {
    // Holds back a sequence that suspended in this frame, even for a wait of zero seconds:
    // suspended in frame 10, it is first considered in frame 11.
    if (promise.suspendedFrame >= frame) return false;
    switch (promise.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return gameTime + kTimeTolerance >= promise.resumeAt;
        case WaitKind::RealSeconds:
            return realTime + kTimeTolerance >= promise.resumeAt;
        case WaitKind::Until:
            // An empty condition counts as met, since calling an empty std::function would throw.
            return !promise.condition || promise.condition();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void SequenceScheduler::ResumeDue(std::uint64_t frame, double gameTime, double realTime) {
    // Entries added during the loop are left out; Start has already run their first step.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.handle || entry.stopped || entry.running) continue;
        if (!IsReady(entry.handle.promise(), frame, gameTime, realTime)) continue;
        Resume(i);
    }
    Compact();
}

void SequenceScheduler::ResumeEndOfFrame() {
    // No frame number is checked here, so this fixed count is what keeps a sequence started during
    // the loop, and waiting for the end of frame itself, from being resumed in the same pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.handle || entry.stopped || entry.running) continue;
        if (entry.handle.promise().wait != WaitKind::EndOfFrame) continue;
        Resume(i);
    }
    Compact();
}

void SequenceScheduler::Compact() {
    if (!dirty_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
    dirty_ = false;
}

}  // namespace varn
