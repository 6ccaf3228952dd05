#pragma once
/// UiEvent: what a Button click or a Slider change calls. Code adds listeners keyed by an owner;
/// files declare calls as named messages sent to objects of the same file:
///   "onClick": [{"target": "menu", "method": "StartGame"}, {"target": "sfx", "method": "Play", "argument":
///   "click"}]
/// A call with an argument sends it as a string; without one, a Slider's call sends the new value.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace bv {

struct PersistentCall {
    Ref<SceneObject> target;
    std::string method;
    std::string argument;
    void Fields(FieldVisitor& f) { f("target", target)("method", method)("argument", argument); }
    void Loaded(LoadContext& ctx) const {
        if (!method.empty() && !ComponentRegistry::Answers(method))
            ctx.Warn("no component answers the call \"" + method + "\"");
    }
};

template <typename... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    /// The owner keys RemoveListener; a component that adds one removes it when it is disabled.
    void AddListener(const void* owner, Fn fn) { listeners_.Add(owner, std::move(fn)); }
    void RemoveListener(const void* owner) { listeners_.Remove(owner); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int listenerCount() const { return listeners_.Count(); }

    /// File calls first (in order), then listeners. A call whose target is gone is skipped.
    void Invoke(Args... args) {
        for (const PersistentCall& c : calls) {
            SceneObject* t = c.target.get();
            if (!t || c.method.empty()) continue;
            if (!c.argument.empty())
                t->SendMessage(c.method, c.argument);
            else if constexpr (sizeof...(Args) == 1)
                t->SendMessage(c.method, MessageArg(static_cast<float>(args)...));
            else
                t->SendMessage(c.method);
        }
        listeners_.Invoke(args...);
    }

    std::vector<PersistentCall> calls;

private:
    Event<Args...> listeners_;
};

/// A UiEvent field reads and writes its file calls. Each call is read in place: deferred object
/// references keep pointing at the element they fill.
template <typename... Args>
struct FieldCodec<UiEvent<Args...>> {
    static bool Read(UiEvent<Args...>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return ReadFailed(ctx, "a list of calls", j);
        v.calls.clear();
        v.calls.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Push("[" + std::to_string(i) + "]");
            const bool ok = FieldCodec<PersistentCall>::Read(v.calls[i], j[i], ctx);
            ctx.Pop();
            if (!ok) return false;
        }
        return true;
    }
    static void Write(const UiEvent<Args...>& v, Json& j) {
        FieldCodec<std::vector<PersistentCall>>::Write(v.calls, j);
    }
    /// Clones get the calls (remapped into the clone); code listeners stay with the original.
    static void Copy(UiEvent<Args...>& d, const UiEvent<Args...>& s, CloneContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Copy(d.calls, s.calls, ctx);
    }
};

}  // namespace bv
