/*
 * Turns a shared, read-only ModelAsset into live scene objects below the component's own object.
 * Build walks the node tree once to create objects with their rest poses, then goes over the nodes
 * again to attach renderers. The built() check guards it, so Awake and BuildParts may come in
 * either order.
 */
#include "engine/model/Model.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(Model);

void Model::Awake() { Build(); }

bool Model::built() const {
    // With no model or no roots there is nothing to build, so this counts as built; Build relies
    // on that before it dereferences model.
    if (!model || model->roots.empty()) return true;
    const std::string& first = model->nodes[static_cast<size_t>(model->roots.front())].name;
    for (int i = 0; i < transform()->childCount(); ++i)
        if (transform()->GetChild(i)->gameObject()->name() == first) return true;
    return false;
}

void Model::Build() {
    if (built()) return;
    const ModelAsset& m = *model;
    std::vector<SceneObject*> objects(m.nodes.size(), nullptr);
    // Parents before children: walk from the roots.
    std::vector<int> order(m.roots.rbegin(), m.roots.rend());
    // The stack is filled in reverse so nodes pop in file order: roots {0, 3} with 0 holding {1,
    // 2} give 0, 1, 2, 3. A parent's object thus exists before its children look it up.
    while (!order.empty()) {
        const int n = order.back();
        order.pop_back();
        const ModelNode& node = m.nodes[static_cast<size_t>(n)];
        SceneObject* o = SceneObject::Create(node.name, gameObject()->scene());
        o->SetLayer(gameObject()->layer());
        Transform* parent =
            node.parent >= 0 ? objects[static_cast<size_t>(node.parent)]->transform() : transform();
        o->transform()->SetParent(parent, false);
        o->transform()->SetLocalPosition(node.position);
        o->transform()->SetLocalRotation(node.rotation);
        o->transform()->SetLocalScale(node.scale);
        objects[static_cast<size_t>(n)] = o;
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) order.push_back(*it);
    }
    // Needs its own pass, since a skin's joints may be nodes created later than the mesh node.
    for (size_t n = 0; n < m.nodes.size(); ++n) {
        const ModelNode& node = m.nodes[n];
        if (!objects[n]) continue;  // not in the scene
        for (const int mi : node.meshes) {
            auto* r = objects[n]->AddComponent<ModelRenderer>();
            r->mesh = m.meshes[static_cast<size_t>(mi)].get();
            r->color = color;
            r->castShadow = castShadow;
            if (node.skin < 0) continue;
            const ModelSkinData& skin = *m.skins[static_cast<size_t>(node.skin)];
            r->skin = &skin.skin;
            // Order matters: the vertices' joint numbers index this list.
            for (const int j : skin.joints) r->joints.emplace_back(objects[static_cast<size_t>(j)]);
        }
    }
    if (auto* animator = GetComponent<Animator>()) animator->RebindParts();
}

}  // namespace bv
