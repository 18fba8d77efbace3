#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Sequence.h"

namespace varn {

class Component;

// Runs the timed sequences of all components.
class SequenceScheduler {
public:
    SequenceScheduler() { entries_.reserve(256); }
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Registers the sequence and runs its first step now.
    SequenceId Start(const Component& owner, Sequence sequence);
    // A sequence stopped from inside its own step finishes that step and never resumes.
    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceId id) const;
    std::size_t Count() const;
    // Ends every sequence without resuming it.
    void Clear();

    // Resumes sequences whose wait is over (all but end-of-frame waits).
    void ResumeDue(std::uint64_t frame, double gameTime, double realTime);
    void ResumeEndOfFrame();

private:
    struct Entry {
        SequenceId id;
        Sequence::Handle handle;
        HandleTable::Id owner;
        bool stopped;
        bool running;
    };
    static bool IsReady(const Sequence::promise_type& promise, std::uint64_t frame, double gameTime, double realTime);
    void Resume(std::size_t index);
    void Finish(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    SequenceId nextId_ = 1;
    bool dirty_ = false;
};

}  // namespace varn
