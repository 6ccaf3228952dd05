#pragma once
/// Reads glTF 2.0 (a .gltf with its buffers and pictures beside it, or a self-contained .glb) into a
/// ModelAsset: meshes with normals, UVs, vertex colours and up to four joint weights, base-colour
/// factors and pictures, the node tree, skins and animations (translation, rotation, scale).
///
/// glTF is right-handed with +Z toward the viewer; the engine is left-handed: every position, rotation
/// and matrix is mirrored in Z on the way in, and triangles are wound the other way round, so a model
/// looks the same and its front (glTF +Z) faces the engine's -Z.
#include <string>

#include "engine/model/ModelAsset.h"

namespace bv {

/// Fills out from the bytes of the file at asset path `file` (external buffers and pictures are read
/// from the asset folder beside it, never outside it). False with a message naming the file and the
/// fault; never throws.
bool ImportGltf(const std::string& file, const std::string& bytes, ModelAsset& out, std::string& error);

}  // namespace bv
