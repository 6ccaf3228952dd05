#pragma once
/// ModelPass: the GL side of ModelRenderer — meshes and pictures uploaded once per context, one draw
/// per visible mesh with its joint palette in uniforms. Only the renderer uses it, with its context
/// current.
#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ShadowPass.h"

namespace bv {

class ModelRenderer;
struct ModelMesh;
struct ModelImage;

/// The frame's light, as both the primitive and the model programs take it.
struct SceneLight {
    Matrix4x4 viewProj;
    Color ambient;
    Color color;
    Vector3 direction;
};

class ModelPass {
public:
    bool Build(std::string& error);
    /// Frees every GL name (the context is current).
    void Release();

    /// Finds the frame's visible model meshes (opaque and translucent apart) and adds their shadow
    /// casters; returns how many were out of view.
    int Collect(std::span<const Plane> planes, const Vector3& eye, std::vector<ShadowCaster>& casters);
    /// Draws the opaque ones (translucent: false) or the translucent ones far to near; returns the
    /// number of draw calls.
    int Draw(const SceneLight& light, bool translucent);

private:
    struct Item {
        const ModelRenderer* renderer;
        float distance;
    };
    struct Program {
        GlProgram program;
        int viewProj = -1, joints = -1, color = -1, emission = -1, ambient = -1, lightColor = -1,
            lightDir = -1, texture = -1;
    };

    const GlMesh& MeshOf(const ModelMesh& mesh);
    unsigned TextureOf(const ModelImage& image);

    Program plain_, textured_;
    std::map<const ModelMesh*, GlMesh> meshes_;
    std::map<const ModelImage*, unsigned> textures_;
    std::vector<Item> opaque_, translucent_;
    std::vector<Vector4> rows_;  // kept: refilled for every draw
};

}  // namespace bv
