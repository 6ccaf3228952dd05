/*
 * Reuses effect copies, filed on shelves by their template's root object. Spawn finds or creates
 * the scene's pool, wakes a copy that Take returns, and clones only when there is none. Each clone
 * carries a PooledEffect naming its pool and template, and Keep files a spent copy for the next
 * Take. Shelves hold bv::Ref handles, which are checked on use because a sleeper may have been
 * destroyed.
 */
#include "game/EffectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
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
        // Rearmed and placed before SetActive, so whatever starts on activation already sees the
        // new position.
        copy->GetComponent<PooledEffect>()->Rearm();
        copy->transform()->SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
        return copy;
    }
    bv::SceneObject* copy = bv::Instantiate(effect, position, rotation);
    if (!copy) return nullptr;
    auto* tie = copy->AddComponent<PooledEffect>();
    // Set once per clone; a woken copy keeps its tie, which is why the branch above only rearms
    // it.
    tie->pool = &pool;
    tie->effect = effect.root();
    return copy;
}

// A template so that the const sleeping() and the changing callers share one search. The pointer
// leads into shelves_ and is invalid once a new shelf makes that vector grow.
template <typename Pool>
auto* EffectPool::ShelfOf(Pool& pool, const bv::SceneObject* effect) {
    auto& shelves = pool.shelves_;
    auto it =
        std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.effect == effect; });
    return it == shelves.end() ? nullptr : &*it;
}

bv::SceneObject* EffectPool::Take(const bv::SceneObject* effect) {
    Shelf* shelf = ShelfOf(*this, effect);
    if (!shelf) return nullptr;
    // A sleeper destroyed meanwhile (by its own stop action, say) is skipped.
    while (!shelf->copies.empty()) {
        bv::SceneObject* copy = shelf->copies.back().get();
        // Popped before it is judged, so dead handles leave the shelf and the loop must end.
        shelf->copies.pop_back();
        if (copy && !copy->destroying() && copy->GetComponent<PooledEffect>()) return copy;
    }
    return nullptr;
}

void EffectPool::Keep(const bv::SceneObject* effect, bv::SceneObject* copy) {
    Shelf* shelf = ShelfOf(*this, effect);
    // The first copy kept for a template creates its shelf.
    if (!shelf) shelf = &shelves_.emplace_back(Shelf{effect, {}});
    shelf->copies.emplace_back(copy);
}

int EffectPool::ReleaseSleeping() {
    int released = 0;
    for (EffectPool* pool : bv::SceneObject::FindObjectsOfType<EffectPool>()) {
        for (Shelf& shelf : pool->shelves_)
            for (const bv::Ref<bv::SceneObject>& r : shelf.copies)
                if (bv::SceneObject* copy = r.get(); copy && !copy->destroying()) {
                    bv::Destroy(copy);
                    ++released;
                }
        // Dropping the handles keeps Take from meeting copies already given to Destroy.
        pool->shelves_.clear();
    }
    return released;
}

int EffectPool::sleeping(const bv::Template& effect) const {
    const Shelf* shelf = ShelfOf(*this, effect.root());
    if (!shelf) return 0;
    return static_cast<int>(std::count_if(shelf->copies.begin(), shelf->copies.end(),
                                          [](const bv::Ref<bv::SceneObject>& r) { return r.get(); }));
}

}  // namespace Brawlvane
