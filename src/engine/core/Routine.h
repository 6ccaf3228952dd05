#pragma once
/// Routine: a resumable C++20 coroutine owned by a behaviour, resumed by the engine's frame.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace bv {

/// What a suspended routine waits for; the engine resumes it at the matching point of the frame.
enum class WaitKind { None, NextFrame, FixedStep, Seconds, RealSeconds, EndOfFrame, Until, Child };

/// Awaitables. Seconds run on scaled time (never end while timeScale is 0); RealSeconds do not.
struct NextFrame {};
struct FixedStep {};
struct EndOfFrame {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
/// Waits until the condition holds (checked once per frame). g++ 12 may destroy the temporaries of a
/// co_await twice, so this awaitable owns nothing when destroyed, and a lambda written in place may
/// capture only what needs no destructor (this, pointers, numbers); a named lambda may capture anything.
class Until {
public:
    template <typename F>
    requires std::is_invocable_r_v<bool, F&> Until(F&& f)  // NOLINT(google-explicit-constructor)
        : predicate_(new std::function<bool()>(std::forward<F>(f))) {
        static_assert(
            std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
            "capture only this, pointers and numbers in a lambda written inside co_await Until{...}, "
            "or name the lambda first");
    }
    // A copy would hand the same condition to two owners.
    Until(const Until&) = delete;
    Until& operator=(const Until&) = delete;
    /// The routine that awaits this takes the condition over.
    std::function<bool()> Take() {
        std::unique_ptr<std::function<bool()>> p(std::exchange(predicate_, nullptr));
        return p ? std::move(*p) : std::function<bool()>{};
    }

private:
    std::function<bool()>* predicate_;
};

/// Anything that reports completion (scene loads, web requests) can be awaited through a shared_ptr.
template <typename T>
concept Completable = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitState {
        WaitKind kind = WaitKind::None;
        double until = 0.0;      // Seconds / RealSeconds deadline
        unsigned long pass = 0;  // scheduler pass in which the wait began
        int frame = 0;           // frame in which the wait began
        unsigned long step = 0;  // fixed steps done when the wait began
        std::function<bool()> predicate;
    };

    struct promise_type {
        WaitState wait;
        Handle child;  // owned: an awaited routine runs inside its parent
        Handle parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }
        /// Frames come from a per-size free list kept by the thread, so a routine a blow starts
        /// allocates nothing once one of its size has finished (plain heap under AddressSanitizer).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        template <typename W>
        auto await_transform(W&& w);
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

    /// Runs the innermost awaited routine of this chain once; finished children hand back to their parent.
    /// Returns true when the whole routine has finished.
    static bool Drive(Handle root);
    /// True when the innermost routine of the chain may resume now.
    struct Clock {
        unsigned long pass;
        int frame;
        unsigned long step;
        double time;
        double realtime;
    };
    static bool Ready(Handle root, WaitKind stage, const Clock& now);
    static Handle Leaf(Handle root);

private:
    Handle h_;
};

namespace detail {

/// Suspends the awaiting routine. await_transform has already stored what it waits for in the promise,
/// so the awaiter holds nothing to destroy (see Until).
struct Suspend {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

/// Stamps a wait with the scheduler's clock; defined by the engine.
Routine::WaitState MakeWait(WaitKind kind, double seconds, std::function<bool()> pred);

}  // namespace detail

template <typename W>
auto Routine::promise_type::await_transform(W&& w) {
    using T = std::decay_t<W>;
    if constexpr (std::is_same_v<T, NextFrame>) {
        wait = detail::MakeWait(WaitKind::NextFrame, 0, {});
    } else if constexpr (std::is_same_v<T, FixedStep>) {
        wait = detail::MakeWait(WaitKind::FixedStep, 0, {});
    } else if constexpr (std::is_same_v<T, EndOfFrame>) {
        wait = detail::MakeWait(WaitKind::EndOfFrame, 0, {});
    } else if constexpr (std::is_same_v<T, Seconds>) {
        wait = detail::MakeWait(WaitKind::Seconds, w.seconds, {});
    } else if constexpr (std::is_same_v<T, RealSeconds>) {
        wait = detail::MakeWait(WaitKind::RealSeconds, w.seconds, {});
    } else if constexpr (std::is_same_v<T, Until>) {
        wait = detail::MakeWait(WaitKind::Until, 0, w.Take());
    } else if constexpr (std::is_same_v<T, Routine>) {
        if (w.done()) return detail::Suspend{true};
        // The awaited routine runs inside this one: Drive resumes it next, and it hands back when done.
        child = w.release();
        child.promise().parent = Handle::from_promise(*this);
        wait = {};
        wait.kind = WaitKind::Child;
    } else {
        // std::shared_ptr<X> where X reports isDone(): wait until it has.
        static_assert(std::is_lvalue_reference_v<W>, "await a named operation (co_await op;), see Until");
        wait = detail::MakeWait(WaitKind::Until, 0, [op = w] { return !op || op->isDone(); });
    }
    return detail::Suspend{};
}

}  // namespace bv
