#pragma once
/// ScratchScope: one user's turn on a kept scratch list that nested users share.
#include <cstddef>

namespace bv {

/// Remembers where a user's part of a kept list begins and gives the list back to that size when the
/// scope ends. A nested user (a handler that starts the same walk) works above the caller's part, so the
/// caller's items stay where they are; the list may move in memory meanwhile, so walk it by index from
/// base(). A steady walk then allocates nothing.
template <typename List>
class ScratchScope {
public:
    explicit ScratchScope(List& list) : list_(list), base_(list.size()) {}
    ~ScratchScope() { list_.resize(base_); }
    ScratchScope(const ScratchScope&) = delete;
    ScratchScope& operator=(const ScratchScope&) = delete;

    /// Index of this user's first item.
    std::size_t base() const { return base_; }

private:
    List& list_;
    std::size_t base_;
};

}  // namespace bv
