#pragma once
/// Event<Args...>: a multicast event; subscribers are keyed by owner so they can unsubscribe.
#include <algorithm>
#include <functional>
#include <vector>

namespace bv {

/// Static game events (health changes, input) use this: `onHealthChange.Add(this, fn)`, `Remove(this)`.
template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    void Add(const void* owner, Fn fn) { subs_.push_back({owner, std::move(fn), true}); }
    /// Removes every subscription of that owner; safe during Invoke.
    void Remove(const void* owner) {
        for (auto& s : subs_)
            if (s.owner == owner) s.live = false;
        if (depth_ == 0) Compact();
    }
    bool HasSubscribers() const {
        return std::any_of(subs_.begin(), subs_.end(), [](const Sub& s) { return s.live; });
    }
    int Count() const {
        return static_cast<int>(
            std::count_if(subs_.begin(), subs_.end(), [](const Sub& s) { return s.live; }));
    }
    void Clear() {
        for (auto& s : subs_) s.live = false;
        if (depth_ == 0) Compact();
    }
    /// Calls subscribers in subscription order; ones added during the call wait for the next one.
    void Invoke(Args... args) {
        ++depth_;
        const size_t n = subs_.size();
        for (size_t i = 0; i < n; ++i)
            if (subs_[i].live) {
                Fn fn = subs_[i].fn;  // a subscriber may remove itself while running
                fn(args...);
            }
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Sub {
        const void* owner;
        Fn fn;
        bool live;
    };
    void Compact() {
        subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [](const Sub& s) { return !s.live; }),
                    subs_.end());
    }
    std::vector<Sub> subs_;
    int depth_ = 0;
};

}  // namespace bv
