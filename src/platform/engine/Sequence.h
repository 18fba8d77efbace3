#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace varn {

// The identifier of a running sequence; 0 is "none".
using SequenceId = std::uint64_t;

enum class WaitKind : std::uint8_t { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

// A timed sequence: a coroutine returning Sequence, started with
// Component::StartSequence. Inside it, co_await one of the waits below.
//
//   Sequence Blink() {
//       co_await WaitSeconds(0.5f);
//       light.SetActive(false);
//   }
//
// A sequence never resumes in the frame in which it suspended, except for
// WaitEndOfFrame, which resumes at the end of that same frame.
class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;
        std::uint64_t suspendedFrame = 0;
        std::function<bool()> condition;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

namespace detail {
std::uint64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) {
        Sequence::promise_type& promise = handle.promise();
        promise.wait = kind;
        promise.suspendedFrame = CurrentFrame();
        promise.condition = std::move(condition);
        if (kind == WaitKind::GameSeconds) promise.resumeAt = CurrentGameTime() + seconds;
        if (kind == WaitKind::RealSeconds) promise.resumeAt = CurrentRealTime() + seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (frozen while the time scale is 0).
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {WaitKind::GameSeconds, seconds, {}};
}
// Waits this many seconds of real (unscaled) time.
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
// Waits until the next frame's sequence phase.
inline detail::WaitAwaiter WaitFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
// Waits until the end of this frame (after drawing, before destructions and loads).
inline detail::WaitAwaiter WaitEndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0, {}};
}
// Waits until the condition holds; it is checked once per frame, from the next frame on.
//
// A condition written in place may capture only what has no destructor ([this], numbers):
// GCC 12 destroys a lambda temporary inside a co_await expression twice, which breaks
// captured handles or shared pointers. Give such a condition a name first:
//   auto ready = [door] { return door->IsOpen(); };
//   co_await WaitUntil(ready);
template <class Condition>
detail::WaitAwaiter WaitUntil(Condition&& condition) {
    static_assert(
        std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<std::remove_reference_t<Condition>>,
        "name a capturing condition before co_await WaitUntil(name): see the note above");
    return {WaitKind::Until, 0.0, std::function<bool()>(std::forward<Condition>(condition))};
}

}  // namespace varn
