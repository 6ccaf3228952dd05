#pragma once
/// Lifetime tokens and Ref<T>: handles to scene objects and components that read null once destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace bv {

/// Shared flag that outlives its owner so handles can tell it is gone.
struct LifeToken {
    bool alive = true;
};

/// Base of everything a Ref can point at: scene objects and components.
class Lifetime {
public:
    Lifetime() : life_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

/// A handle that reads null once its target is destroyed: `if (auto* p = ref.get())`.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}   // NOLINT(google-explicit-constructor)
    Ref(T* p) { Reset(p); }  // NOLINT(google-explicit-constructor)
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
        Reset(other.get());
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT(google-explicit-constructor)

    void Reset(T* p = nullptr) {
        ptr_ = p;
        life_ = p ? LifeOf(p) : nullptr;
    }
    /// The raw target even if dead, for identity comparisons only.
    const void* identity() const { return ptr_; }

    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    static std::shared_ptr<LifeToken> LifeOf(T* p) {
        if constexpr (std::is_base_of_v<Lifetime, T>) {
            return p->life();
        } else {
            // Interfaces implemented by components reach their lifetime through a cross cast.
            auto* l = dynamic_cast<const Lifetime*>(p);
            return l ? l->life() : nullptr;
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace bv
