/*
 * Copies a scene object with its children and components in two passes. CreateCopies walks the
 * source tree, makes bare copies and enters each source with its copy in the TreeMap; CloneInto
 * then goes through the collected pairs and copies the component fields with that map at hand. The
 * order matters because a field may refer to an object further down the tree, which has a copy
 * only after the first pass. The Instantiate overloads choose the scene, unwrap templates and set
 * the spawn placement.
 */
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"

namespace bv {
namespace {

class TreeMap : public CloneContext {
public:
    Lifetime* Map(const Lifetime* source) const override {
        auto it = map_.find(source);
        // Null means the target has no copy, and the Ref codec then keeps the original target.
        return it == map_.end() ? nullptr : it->second;
    }
    void Add(const Lifetime* from, Lifetime* to) { map_[from] = to; }

private:
    std::unordered_map<const Lifetime*, Lifetime*> map_;
};

struct Pair {
    SceneObject* from;
    SceneObject* to;
};

SceneObject* CreateCopies(SceneObject* src, Transform* parent, Scene& scene, TreeMap& map,
                          std::vector<Pair>& pairs) {
    SceneObject* dst = Engine::Get().NewObject(src->name(), &scene);
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    if (!src->activeSelf()) dst->SetActive(false);
    Transform* t = dst->transform();
    t->SetLocalPosition(src->transform()->localPosition());
    t->SetLocalRotation(src->transform()->localRotation());
    t->SetLocalScale(src->transform()->localScale());
    if (parent) t->SetParent(parent, false);
    map.Add(src, dst);
    map.Add(src->transform(), t);
    pairs.push_back({src, dst});
    for (auto& c : src->components()) {
        const ComponentType& type = c->type();
        // A component without a factory is left out, so the two component lists can differ in
        // length; CloneInto repeats this test to keep them aligned.
        if (!type.make) {
            Log::Error("Instantiate: component {} of {} cannot be copied", type.name, src->name());
            continue;
        }
        Component* copy = dst->AddComponent(type.make(), type);
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled())
            static_cast<Behaviour*>(copy)->SetEnabled(false);
        map.Add(c.get(), copy);
    }
    for (Transform* ch : src->transform()->children()) CreateCopies(ch->gameObject(), t, scene, map, pairs);
    return dst;
}

}  // namespace

SceneObject* CloneInto(SceneObject* original, Transform* parent, Scene& scene) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    engine.BeginBatch();
    TreeMap map;
    std::vector<Pair> pairs;
    SceneObject* root = CreateCopies(original, parent, scene, map, pairs);
    // Fields are copied once every copy exists, so references inside the tree land on the copies.
    for (const Pair& p : pairs) {
        auto& from = p.from->components();
        auto& to = p.to->components();
        for (size_t i = 0, k = 0; i < from.size() && k < to.size(); ++i) {
            // Left-out components have no counterpart, so k stays put. With sources A, B, C where
            // B has no factory, the copies are A and C: i = 2 pairs with k = 1.
            if (!from[i]->type().make) continue;
            CopyComponentFields(*to[k], *from[i], map);
            ++k;
        }
    }
    engine.EndBatch();
    return root;
}

SceneObject* Instantiate(SceneObject* original, Transform* parent) {
    // A parent that belongs to no scene counts like no parent here: the copy goes to the active
    // scene.
    Scene& scene = parent && parent->gameObject()->scene() ? *parent->gameObject()->scene()
                                                           : Engine::Get().activeScene();
    return CloneInto(original, parent, scene);
}

SceneObject* Instantiate(SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    // Checked here as well as in CloneInto, because the null that CloneInto returns would be
    // dereferenced below.
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    // Placed before it wakes, so Awake already sees the spawn position.
    Engine& engine = Engine::Get();
    // This batch encloses the one inside CloneInto, whose EndBatch comes before the position is
    // set.
    engine.BeginBatch();
    SceneObject* obj = Instantiate(original, parent);
    obj->transform()->SetPosition(position);
    obj->transform()->SetRotation(rotation);
    engine.EndBatch();
    return obj;
}

SceneObject* Instantiate(const Template& t, Transform* parent) {
    if (!t) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    return Instantiate(t.root(), parent);
}

SceneObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    if (!t) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    return Instantiate(t.root(), position, rotation, parent);
}

}  // namespace bv
