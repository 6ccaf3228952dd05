#pragma once
/// ModelRenderer: draws one mesh of a model file. A skinned mesh follows its joints (scene objects,
/// usually the model's bones), blended on the GPU by up to four weights per vertex; an unskinned one
/// follows its own object. The model loader sets the mesh, skin and joints; scene files set the tint.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/ModelMesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"

namespace bv {

class ModelRenderer : public Renderer {
public:
    const ModelMesh* mesh = nullptr;
    const ModelSkin* skin = nullptr;  ///< null: unskinned
    std::vector<Ref<SceneObject>> joints;
    /// Multiplies the mesh's base colour; added to its emission (hit flashes, power effects).
    Color color = Color::white();
    Color emission = Color::black();
    bool castShadow = false;

    void Fields(FieldVisitor& f) override;

    Color finalColor() const { return mesh ? mesh->baseColor * color : color; }
    Color finalEmission() const { return mesh ? mesh->emission + emission : emission; }
    /// World box around the mesh as posed now (for a skinned mesh, its joints' boxes as they are carried).
    Bounds worldBounds() const override;
    /// Fills `rows` with three rows (x, y, z of an affine matrix) per joint: joint world matrix times
    /// its inverse bind matrix, or this object's world matrix for an unskinned mesh. False when a joint
    /// is gone (the mesh is not drawn).
    bool JointRows(std::vector<Vector4>& rows) const;
    /// A mirroring scale on the object turns the winding of its faces round.
    bool mirrored() const;
};

/// Mesh and skin fields are set by the loader and cloned as they are; a scene file cannot name them.
template <>
struct FieldCodec<const ModelMesh*> : PlainCopy<const ModelMesh*> {
    static bool Read(const ModelMesh*& v, const Json& j, LoadContext& ctx);
    static void Write(const ModelMesh* const& v, Json& j) { j = v ? Json(v->name) : Json(); }
};
template <>
struct FieldCodec<const ModelSkin*> : PlainCopy<const ModelSkin*> {
    static bool Read(const ModelSkin*& v, const Json& j, LoadContext& ctx);
    static void Write(const ModelSkin* const& v, Json& j) { j = v ? Json(true) : Json(); }
};

}  // namespace bv
