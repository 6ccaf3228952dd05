#pragma once
/// Model: builds a model file's node tree below its object — one child object per node, with the
/// node's name and rest pose, and a ModelRenderer for each of its meshes (skinned ones bound to the
/// nodes of their skin). An Animator on the same object then plays the model's clips on those nodes,
/// whose paths from this object are the node paths of the file ("Armature/Hips/Spine").
///
///   { "type": "Model", "model": "models/Hero.glb", "castShadow": true }
///
/// Built once per object, when it wakes (or when an Animator beside it binds first); a copy of a built
/// object keeps the copied nodes.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/model/ModelLibrary.h"
#include "engine/scene/Fields.h"

namespace bv {

class Model : public Behaviour, public IAnimatedParts {
public:
    const ModelAsset* model = nullptr;
    /// Puts a soft blob below each mesh.
    bool castShadow = false;
    /// Tints every mesh of the model (as the meshes are built).
    Color color = Color::white();

    void Fields(FieldVisitor& f) override { f("model", model)("castShadow", castShadow)("color", color); }
    void Awake() override;

    /// Whether the nodes exist below this object.
    bool built() const;
    /// Builds the nodes now (once); an Animator on this object finds its parts again.
    void Build();
    void BuildParts() override { Build(); }
};

}  // namespace bv
