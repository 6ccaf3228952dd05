/*
 * Draws model-file meshes in two steps per frame: Collect culls the renderers and splits them into
 * an opaque and a translucent list, and Draw walks one list with one call per mesh. Meshes and
 * pictures are uploaded at their first draw and cached under the address of the CPU object, so
 * that object must stay alive and unchanged while its entry exists. The lists hold plain renderer
 * pointers, so Draw has to run before a collected renderer is destroyed.
 */
#include "engine/render/ModelPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/math/GeometryUtility.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Shaders.h"

namespace bv {

namespace {
bool BuildProgram(GlProgram& p, bool textured, std::string& error) {
    // The define goes in front of both sources, so the two shader stages agree on whether
    // texturing is compiled in.
    const std::string define = textured ? shaders::kTexturedDefine : "";
    return p.Build(define + shaders::kModelVertex, define + shaders::kLitFragment, error);
}
}  // namespace

bool ModelPass::Build(std::string& error) {
    for (Program* p : {&plain_, &textured_}) {
        if (!BuildProgram(p->program, p == &textured_, error)) return false;
        const GlProgram& g = p->program;
        p->viewProj = g.Uniform("uViewProj");
        p->joints = g.Uniform("uJoints");
        p->color = g.Uniform("uColor");
        p->emission = g.Uniform("uEmission");
        p->ambient = g.Uniform("uAmbient");
        p->lightColor = g.Uniform("uLightColor");
        p->lightDir = g.Uniform("uLightDir");
        p->texture = g.Uniform("uTexture");
    }
    return true;
}

void ModelPass::Release() {
    for (auto& [mesh, m] : meshes_) ReleaseMesh(m);
    meshes_.clear();
    for (auto& [image, t] : textures_) glDeleteTextures(1, &t);
    textures_.clear();
    plain_.program.Release();
    textured_.program.Release();
}

const GlMesh& ModelPass::MeshOf(const ModelMesh& mesh) {
    if (auto it = meshes_.find(&mesh); it != meshes_.end()) return it->second;
    // The attribute calls below rely on UploadMesh leaving the new vertex array and its vertex
    // buffer bound.
    const GlMesh m =
        UploadMesh(mesh.vertices.data(), mesh.vertices.size() * sizeof(ModelVertex), mesh.indices);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    static constexpr Attribute kAttributes[] = {
        {3, offsetof(ModelVertex, position)}, {3, offsetof(ModelVertex, normal)},
        {2, offsetof(ModelVertex, uv)},       {4, offsetof(ModelVertex, color)},
        {4, offsetof(ModelVertex, joints)},   {4, offsetof(ModelVertex, weights)}};
    // Locations follow the table's order, from 0 for position to 5 for weights, and must match the
    // vertex shader's inputs.
    GLuint index = 0;
    for (const Attribute& a : kAttributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index++, a.size, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                              reinterpret_cast<void*>(a.offset));
    }
    glBindVertexArray(0);
    return meshes_.emplace(&mesh, m).first->second;
}

unsigned ModelPass::TextureOf(const ModelImage& image) {
    if (auto it = textures_.find(&image); it != textures_.end()) return it->second;
    const unsigned t = MakeTexture(image.width, image.height, image.rgba.data());
    textures_.emplace(&image, t);
    return t;
}

int ModelPass::Collect(std::span<const Plane> planes, const Vector3& eye,
                       std::vector<ShadowCaster>& casters) {
    opaque_.clear();
    translucent_.clear();
    int culled = 0;
    SceneObject::ForEachObjectOfType<ModelRenderer>([&](ModelRenderer* r) {
        if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) return;
        const Bounds bounds = r->worldBounds();
        // Added before the view test, because a mesh out of view can still cast into it. Half
        // extents of 2 by 1 give a radius of 2 * 1.1 = 2.2.
        if (r->castShadow)
            casters.push_back({{bounds.center.x, bounds.min().y, bounds.center.z},
                               std::max(bounds.extents.x, bounds.extents.z) * 1.1f,
                               1.0f,
                               r->transform()});
        if (!GeometryUtility::TestPlanesAABB(planes, bounds)) {
            ++culled;
            return;
        }
        // The squared distance orders items just as the true one would, without a square root.
        const float d = (bounds.center - eye).sqrMagnitude();
        (r->finalColor().a < 0.999f ? translucent_ : opaque_).push_back({r, d});
    });
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    return culled;
}

int ModelPass::Draw(const SceneLight& light, bool translucent) {
    const std::vector<Item>& items = translucent ? translucent_ : opaque_;
    int calls = 0;
    const Program* current = nullptr;
    for (const Item& item : items) {
        const ModelRenderer& r = *item.renderer;
        // A skin with a lost joint is skipped, and so is a palette over 64 * 3 = 192 rows, which
        // would not fit the uniform array. Neither counts as a call.
        if (!r.JointRows(rows_) || rows_.size() > static_cast<size_t>(kMaxSkinJoints) * 3) continue;
        const ModelMesh& mesh = *r.mesh;
        const Program& p = mesh.image ? textured_ : plain_;
        // Uniform values stay with their program, so the frame's light is set again only when the
        // program changes; the null start covers the first item.
        if (&p != current) {
            current = &p;
            glUseProgram(p.program.id());
            glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, light.viewProj.data());
            glUniform3f(p.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
            glUniform3f(p.lightColor, light.color.r, light.color.g, light.color.b);
            glUniform3f(p.lightDir, light.direction.x, light.direction.y, light.direction.z);
            glUniform1i(p.texture, 0);
        }
        if (mesh.image) glBindTexture(GL_TEXTURE_2D, TextureOf(*mesh.image));
        // JointRows returned true, so there are at least three rows and rows_[0] exists.
        glUniform4fv(p.joints, static_cast<GLsizei>(rows_.size()), &rows_[0].x);
        const Color c = r.finalColor();
        const Color e = r.finalEmission();
        glUniform4f(p.color, c.r, c.g, c.b, c.a);
        glUniform3f(p.emission, e.r, e.g, e.b);
        // Loaded meshes wind their front faces as the engine's own do; a mirroring scale flips that.
        glFrontFace(r.mirrored() ? GL_CCW : GL_CW);
        if (mesh.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const GlMesh& m = MeshOf(mesh);
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        ++calls;
    }
    // Double-sided meshes may have left culling off. The winding stays as the last mesh set it, so
    // later passes set their own.
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace bv
