#pragma once
/// Shader bodies of the forward renderer (the dialect header is added by GlProgram).
namespace bv::shaders {

/// Lit meshes: one directional light, ambient with a sky/ground bias, emission; a texture when
/// kTexturedDefine leads both bodies.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kTexturedDefine;
/// Model meshes, skinned by a joint palette; drawn with kLitFragment (kTexturedDefine as above).
extern const char* const kModelVertex;
/// Blob shadows: dark discs fading to nothing at their quads' edges, corners given in world space.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// Billboards: camera-facing soft discs with a per-vertex colour.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
/// Overlay quads: pixel positions, texture times the vertex tint.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace bv::shaders
