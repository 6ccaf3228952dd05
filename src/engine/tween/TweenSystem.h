#pragma once
/// The tween scheduler of one engine: added on the first tween, advanced in the frame after routines.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace bv {

class TweenSystem : public EngineSystem {
public:
    enum class Kind { Move, MoveLocal, Scale, Rotate, RotateBy, Value };

    struct Entry {
        std::uint64_t id = 0;
        Kind kind = Kind::Move;
        Ref<Transform> target;
        bool hasTarget = false;
        const Lifetime* linkObject = nullptr;  ///< identity only; `link` tells whether it lives
        std::shared_ptr<LifeToken> link;
        Vector3 fromV, toV, axis;
        Quaternion fromQ, toQ;
        float fromF = 0.0f, toF = 0.0f, degrees = 0.0f;
        std::function<void(float)> setter;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        bool started = false;
        bool dead = false;
        int createdFrame = 0;
        std::function<void()> onComplete;
    };

    /// The current engine's scheduler, added on first use.
    static TweenSystem& Get();
    /// The current engine's scheduler if it has one.
    static TweenSystem* Find();

    Entry& Add(Kind kind, Transform* target, float duration, Ease ease);
    Entry* Lookup(std::uint64_t id);
    void Kill(Entry& e, bool complete);
    int KillTarget(const Transform* target, bool complete);
    bool HasTarget(const Transform* target) const;
    int activeCount() const;

    void OnAfterTimers() override;
    void OnObjectDestroyed(SceneObject* obj) override;

private:
    void Capture(Entry& e);
    void Apply(Entry& e, float eased);
    void Complete(Entry& e);
    bool TargetGone(const Entry& e) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> byId_;
    std::uint64_t nextId_ = 1;
};

}  // namespace bv
