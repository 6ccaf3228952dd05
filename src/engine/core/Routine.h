#pragma once
/// Routine: a resumable C++20 coroutine owned by a behaviour, resumed by the engine's frame.
#include <coroutine>
#include <functional>
#include <memory>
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
struct Until {
    std::function<bool()> predicate;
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
        double until = 0.0;       // Seconds / RealSeconds deadline
        unsigned long pass = 0;   // scheduler pass in which the wait began
        int frame = 0;            // frame in which the wait began
        unsigned long step = 0;   // fixed steps done when the wait began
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

struct WaitAwaiter {
    Routine::WaitState state;
    Routine::promise_type* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { promise->wait = std::move(state); }
    void await_resume() const noexcept {}
};

struct ChildAwaiter {
    Routine child;
    Routine::promise_type* promise;
    bool await_ready() const noexcept { return child.done(); }
    void await_suspend(std::coroutine_handle<>) {
        Routine::Handle h = child.release();
        h.promise().parent = Routine::Handle::from_promise(*promise);
        promise->child = h;
        promise->wait = {};
        promise->wait.kind = WaitKind::Child;
    }
    void await_resume() const noexcept {}
};

/// Stamps a wait with the scheduler's clock; defined by the engine.
Routine::WaitState MakeWait(WaitKind kind, double seconds, std::function<bool()> pred);

}  // namespace detail

template <typename W>
auto Routine::promise_type::await_transform(W&& w) {
    using T = std::decay_t<W>;
    if constexpr (std::is_same_v<T, NextFrame>) {
        return detail::WaitAwaiter{detail::MakeWait(WaitKind::NextFrame, 0, {}), this};
    } else if constexpr (std::is_same_v<T, FixedStep>) {
        return detail::WaitAwaiter{detail::MakeWait(WaitKind::FixedStep, 0, {}), this};
    } else if constexpr (std::is_same_v<T, EndOfFrame>) {
        return detail::WaitAwaiter{detail::MakeWait(WaitKind::EndOfFrame, 0, {}), this};
    } else if constexpr (std::is_same_v<T, Seconds>) {
        return detail::WaitAwaiter{detail::MakeWait(WaitKind::Seconds, w.seconds, {}), this};
    } else if constexpr (std::is_same_v<T, RealSeconds>) {
        return detail::WaitAwaiter{detail::MakeWait(WaitKind::RealSeconds, w.seconds, {}), this};
    } else if constexpr (std::is_same_v<T, Until>) {
        return detail::WaitAwaiter{detail::MakeWait(WaitKind::Until, 0, std::move(w.predicate)), this};
    } else if constexpr (std::is_same_v<T, Routine>) {
        return detail::ChildAwaiter{std::move(w), this};
    } else {
        // std::shared_ptr<X> where X reports isDone(): wait until it has.
        auto op = std::forward<W>(w);
        return detail::WaitAwaiter{detail::MakeWait(WaitKind::Until, 0, [op] { return !op || op->isDone(); }), this};
    }
}

}  // namespace bv
