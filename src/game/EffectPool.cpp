#include "game/EffectPool.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/PooledEffect.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(EffectPool);

namespace {
EffectPool& PoolOfScene() {
    if (auto* pool = bv::SceneObject::FindObjectOfType<EffectPool>()) return *pool;
    return *bv::SceneObject::Create("EffectPool")->AddComponent<EffectPool>();
}
}  // namespace

bv::SceneObject* EffectPool::Spawn(const bv::Template& effect, const bv::Vector3& position,
                                   const bv::Quaternion& rotation) {
    if (!effect) return nullptr;
    EffectPool& pool = PoolOfScene();
    if (bv::SceneObject* copy = pool.Take(effect.root())) {
        copy->GetComponent<PooledEffect>()->Rearm();
        copy->transform()->SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
        return copy;
    }
    bv::SceneObject* copy = bv::Instantiate(effect, position, rotation);
    if (!copy) return nullptr;
    auto* tie = copy->AddComponent<PooledEffect>();
    tie->pool = &pool;
    tie->effect = effect.root();
    return copy;
}

bv::SceneObject* EffectPool::Take(const bv::SceneObject* effect) {
    for (Shelf& shelf : shelves_) {
        if (shelf.effect != effect) continue;
        // A sleeper destroyed meanwhile (by its own stop action, say) is skipped.
        while (!shelf.copies.empty()) {
            bv::SceneObject* copy = shelf.copies.back().get();
            shelf.copies.pop_back();
            if (copy && !copy->destroying() && copy->GetComponent<PooledEffect>()) return copy;
        }
        return nullptr;
    }
    return nullptr;
}

void EffectPool::Keep(const bv::SceneObject* effect, bv::SceneObject* copy) {
    auto it =
        std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.effect == effect; });
    if (it == shelves_.end()) {
        shelves_.push_back({effect, {}});
        it = shelves_.end() - 1;
    }
    it->copies.emplace_back(copy);
}

int EffectPool::sleeping(const bv::Template& effect) const {
    for (const Shelf& shelf : shelves_)
        if (shelf.effect == effect.root())
            return static_cast<int>(std::count_if(shelf.copies.begin(), shelf.copies.end(),
                                                  [](const bv::Ref<bv::SceneObject>& r) { return r.get(); }));
    return 0;
}

}  // namespace Brawlvane
