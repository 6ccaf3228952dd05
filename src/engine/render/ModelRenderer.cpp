/*
 * Supplies what the model pass needs to draw a mesh: its joint palette, its winding and its world
 * box, worked out afresh from the current transforms on each call. With a skin, joint i is paired
 * with inverse bind matrix i; without one, the object's own matrix places the mesh.
 */
#include "engine/render/ModelRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(ModelRenderer);

bool FieldCodec<const ModelMesh*>::Read(const ModelMesh*& v, const Json& j, LoadContext& ctx) {
    // Cleared first, so a failed read leaves null and not an old pointer.
    v = nullptr;
    if (j.is_null()) return true;
    ctx.Fail("a model mesh comes from its model file (the Model component), not from a scene file");
    return false;
}

bool FieldCodec<const ModelSkin*>::Read(const ModelSkin*& v, const Json& j, LoadContext& ctx) {
    v = nullptr;
    if (j.is_null()) return true;
    ctx.Fail("a skin comes from its model file (the Model component), not from a scene file");
    return false;
}

void ModelRenderer::Fields(FieldVisitor& f) {
    f("mesh", mesh)("skin", skin)("joints", joints)("color", color)("emission", emission)("castShadow",
                                                                                          castShadow);
}

namespace {
void PushRows(const Matrix4x4& m, std::vector<Vector4>& rows) {
    // The fourth row is dropped: in an affine matrix it is 0, 0, 0, 1.
    for (int r = 0; r < 3; ++r) rows.emplace_back(m(r, 0), m(r, 1), m(r, 2), m(r, 3));
}
}  // namespace

bool ModelRenderer::JointRows(std::vector<Vector4>& rows) const {
    rows.clear();
    if (!skin) {
        PushRows(transform()->localToWorldMatrix(), rows);
        return true;
    }
    const size_t n = std::min(joints.size(), skin->inverseBind.size());
    for (size_t i = 0; i < n; ++i) {
        const SceneObject* joint = joints[i].get();
        if (!joint) return false;
        PushRows(joint->transform()->localToWorldMatrix() * skin->inverseBind[i], rows);
    }
    // A skin without a single joint pair gives no rows and is not drawn.
    return n > 0;
}

bool ModelRenderer::mirrored() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                      m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                      m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    // The determinant's sign tells: scale (-1, 1, 1) gives -1 and mirrors, while (-1, -1, 1) gives
    // 1 and does not.
    return det < 0.0f;
}

Bounds ModelRenderer::worldBounds() const {
    if (!mesh) return Bounds(transform()->position(), Vector3::zero());
    if (!skin) return TransformBounds(mesh->bounds, transform()->localToWorldMatrix());
    Bounds b(transform()->position(), Vector3::zero());
    bool first = true;
    const size_t n = std::min({joints.size(), skin->inverseBind.size(), mesh->jointBounds.size()});
    for (size_t i = 0; i < n; ++i) {
        const SceneObject* joint = joints[i].get();
        // A joint that moves no vertices would stretch the box for nothing.
        if (!joint || !mesh->jointMoves[i]) continue;
        const Bounds box = TransformBounds(mesh->jointBounds[i],
                                           joint->transform()->localToWorldMatrix() * skin->inverseBind[i]);
        // The first box replaces the starting point at the object's position, which may lie far
        // from the posed mesh. That point remains the answer when no joint counts.
        if (first)
            b = box;
        else
            b.Encapsulate(box);
        first = false;
    }
    return b;
}

}  // namespace bv
