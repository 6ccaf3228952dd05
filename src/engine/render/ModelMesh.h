#pragma once
/// Meshes that come from model files: vertices with colour and up to four joint weights, a base colour
/// and an optional picture, and the skin's inverse bind matrices. Built by the model loader, drawn by
/// ModelRenderer; shared by every instance of a model.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace bv {

/// The most joints one skin may have: the shaders keep the palette in uniforms, three rows per joint,
/// which must fit the 256 vertex uniform vectors every OpenGL ES 3.0 device has.
inline constexpr int kMaxSkinJoints = 64;

/// One vertex as the model shaders read it. Joints index the renderer's joint list; an unskinned mesh
/// has joint 0 weighted 1 (its own object).
struct ModelVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 joints{0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A decoded picture, uploaded once per GL context.
struct ModelImage {
    std::string name;  ///< file and index, for messages
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// One drawable piece of a model (a primitive of a glTF mesh), in the engine's left-handed frame.
struct ModelMesh {
    std::string name;
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;  ///< of the vertices as stored (bind pose for a skinned mesh)
    /// For a skinned mesh, per joint the box (in the bind pose) of the vertices that joint moves, and
    /// whether it moves any: the posed mesh lies within these boxes carried by their joints.
    std::vector<Bounds> jointBounds;
    std::vector<bool> jointMoves;
    Color baseColor = Color::white();
    Color emission = Color::black();
    std::shared_ptr<const ModelImage> image;  ///< base-colour picture, or null
    bool doubleSided = false;
};

/// A skin: the inverse bind matrix of each joint, in the order of the renderer's joint list.
struct ModelSkin {
    std::vector<Matrix4x4> inverseBind;
};

}  // namespace bv
