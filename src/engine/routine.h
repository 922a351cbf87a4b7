#pragma once
// Timed routines: C++ coroutines that the world resumes after their waits. A routine belongs to
// the component that started it and ends with it.
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/coroutine_compat.h"

namespace zen {

struct WaitRequest {
    enum class Kind { None, Seconds, Frame, EndOfFrame };
    Kind kind = Kind::None;
    float seconds = 0;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept and rethrown by the world once the step has returned.
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(h_, {}); }

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

namespace detail {
struct WaitAwaiter {
    WaitRequest req;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = req; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitSeconds(0.3f): resume in the first frame whose real time has advanced that far.
inline detail::WaitAwaiter WaitSeconds(float s) { return {{WaitRequest::Kind::Seconds, s}}; }
// co_await NextFrame(): resume in the routine phase of the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitRequest::Kind::Frame, 0}}; }
// co_await EndOfFrame(): resume after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {{WaitRequest::Kind::EndOfFrame, 0}}; }

// Handle to a started routine; it reads as not running once the routine ended or was stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

}  // namespace zen
