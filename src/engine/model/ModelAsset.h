#pragma once
/// ModelAsset: a model file as the engine keeps it — the node tree with rest poses, meshes, skins and
/// clips, all in the engine's left-handed frame. Loaded once per engine (ModelLibrary) and shared by
/// every object built from it (Model).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ModelMesh.h"

namespace bv {

struct ModelNode {
    std::string name;  ///< unique among its siblings, no '/'
    int parent = -1;
    std::vector<int> children;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
    std::vector<int> meshes;  ///< indices into ModelAsset::meshes (one per primitive)
    int skin = -1;
};

struct ModelSkinData {
    ModelSkin skin;
    std::vector<int> joints;  ///< node indices, in the order the vertices' joint numbers count
};

struct ModelAsset {
    std::string file;  ///< asset path ("models/Hero.glb")
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  ///< nodes of the scene, in file order
    std::vector<std::unique_ptr<ModelMesh>> meshes;
    std::vector<std::unique_ptr<ModelSkinData>> skins;
    std::vector<std::unique_ptr<AnimationClip>> clips;  ///< named "<file>#<animation>"

    /// The clip of that animation name (without the file part), or null.
    const AnimationClip* Clip(std::string_view animation) const;
    /// Path of a node below the object the model is built on ("Armature/Hips/Spine").
    std::string PathOf(int node) const;
};

}  // namespace bv
