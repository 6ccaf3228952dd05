#pragma once
/// Named messages: per-type tables of callable names, used by SendMessage, Invoke and animation events.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace bv {

class Component;
class SceneObject;

/// The argument of a named message: none, a scene object, a string, a float or an int.
using MessageArg = std::variant<std::monostate, SceneObject*, std::string, float, int>;

/// What a handler did with a message it declares.
enum class MessageResult { Handled, WrongArgument };

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// Type-erased table of the names one component type answers to.
class MessageMap {
public:
    using Handler = std::function<MessageResult(Component&, const MessageArg&)>;
    void Set(std::string name, Handler h) { handlers_[std::move(name)] = std::move(h); }
    const Handler* Find(std::string_view name) const {
        auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }
    bool Empty() const { return handlers_.empty(); }

private:
    std::unordered_map<std::string, Handler, StringHash, std::equal_to<>> handlers_;
};

/// Declares a component type's callable names: `m.on("Ready", &PlayerCombat::Ready)`.
/// A handler without a parameter ignores the argument; one with a parameter needs a matching argument
/// (an int also reaches a float parameter).
template <typename T>
class MessageTable {
public:
    explicit MessageTable(MessageMap& map) : map_(map) {}

    MessageTable& on(std::string name, void (T::*fn)()) {
        map_.Set(std::move(name), [fn](Component& c, const MessageArg&) {
            (static_cast<T&>(c).*fn)();
            return MessageResult::Handled;
        });
        return *this;
    }
    MessageTable& on(std::string name, void (T::*fn)(float)) {
        map_.Set(std::move(name), [fn](Component& c, const MessageArg& a) {
            if (auto* f = std::get_if<float>(&a))
                (static_cast<T&>(c).*fn)(*f);
            else if (auto* i = std::get_if<int>(&a))
                (static_cast<T&>(c).*fn)(static_cast<float>(*i));
            else
                return MessageResult::WrongArgument;
            return MessageResult::Handled;
        });
        return *this;
    }
    MessageTable& on(std::string name, void (T::*fn)(int)) {
        map_.Set(std::move(name), [fn](Component& c, const MessageArg& a) {
            if (auto* i = std::get_if<int>(&a))
                (static_cast<T&>(c).*fn)(*i);
            else if (auto* f = std::get_if<float>(&a))
                (static_cast<T&>(c).*fn)(static_cast<int>(*f));
            else
                return MessageResult::WrongArgument;
            return MessageResult::Handled;
        });
        return *this;
    }
    MessageTable& on(std::string name, void (T::*fn)(const std::string&)) {
        map_.Set(std::move(name), [fn](Component& c, const MessageArg& a) {
            auto* s = std::get_if<std::string>(&a);
            if (!s) return MessageResult::WrongArgument;
            (static_cast<T&>(c).*fn)(*s);
            return MessageResult::Handled;
        });
        return *this;
    }
    MessageTable& on(std::string name, void (T::*fn)(SceneObject*)) {
        map_.Set(std::move(name), [fn](Component& c, const MessageArg& a) {
            if (auto* o = std::get_if<SceneObject*>(&a))
                (static_cast<T&>(c).*fn)(*o);
            else if (std::holds_alternative<std::monostate>(a))
                (static_cast<T&>(c).*fn)(nullptr);
            else
                return MessageResult::WrongArgument;
            return MessageResult::Handled;
        });
        return *this;
    }

private:
    MessageMap& map_;
};

namespace detail {
template <typename C>
C DeclaringClass(void (*)(MessageTable<C>&));
}  // namespace detail

/// Builds the message map of T from its static `Messages(MessageTable<X>&)`, inherited ones included.
template <typename T>
const MessageMap& MessagesOf() {
    static const MessageMap map = [] {
        MessageMap m;
        if constexpr (requires { &T::Messages; }) {
            using D = decltype(detail::DeclaringClass(&T::Messages));
            MessageTable<D> table(m);
            T::Messages(table);
        }
        return m;
    }();
    return map;
}

}  // namespace bv
