/*
 * Draws the frame's 3D scene and then the overlays on top. OnRender makes sure the GL objects
 * exist for the current context, settles the output size and runs DrawScene at full or reduced
 * size. DrawScene turns the main camera, light and settings into one FrameView, collects and sorts
 * what is visible, uploads all primitive instances at once, then draws opaque meshes, shadows,
 * translucent meshes and billboards in that order. The passes hand GL state and the instance order
 * on to one another, so they cannot be reordered freely. Queued billboards last for one frame.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <initializer_list>
#include <map>
#include <set>
#include <span>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/io/AssetFiles.h"
#include "engine/math/GeometryUtility.h"
#include "engine/net/ImageDecode.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowPass.h"
#include "engine/scene/Resources.h"

namespace bv {
namespace {

// The system constructed last; its destructor clears this again. Not owned.
RenderSystem* g_current = nullptr;

// Locations start at -1, which the glUniform calls silently ignore, so one struct can serve
// programs that use different uniforms.
struct Uniforms {
    GLint model = -1, viewProj = -1, ambient = -1;
    GLint lightColor = -1, lightDir = -1, texture = -1, strength = -1;
};

void LoadUniforms(const GlProgram& p, Uniforms& u) {
    u.model = p.Uniform("uModel");
    u.viewProj = p.Uniform("uViewProj");
    u.ambient = p.Uniform("uAmbient");
    u.lightColor = p.Uniform("uLightColor");
    u.lightDir = p.Uniform("uLightDir");
    u.texture = p.Uniform("uTexture");
    u.strength = p.Uniform("uStrength");
}

struct DrawItem {
    const MeshRenderer* renderer;
    Matrix4x4 model;
    // Squared, from the eye to the centre of the world box; used for ordering alone.
    float distance;
    GLuint texture;  // 0: untextured
    bool mirrored;   // a mirroring scale turns the winding round

    // Compares what must be the same across one instanced call. Matrices and colours may differ,
    // since they travel per instance.
    bool SameCall(const DrawItem& o) const {
        return renderer->mesh == o.renderer->mesh && texture == o.texture && mirrored == o.mirrored;
    }
};

// Opaque meshes of one shape, texture and winding go in one call. Inside a call they keep the scene's
// order: faces laid flush on others (a crate's planks) rely on the later one winning the depth tie.
// Near-to-far order would let the depth test turn away more hidden pixels, but with the lighting done
// per vertex a hidden pixel costs little, and it flips those ties.
void SortOpaque(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.renderer->mesh != b.renderer->mesh) return a.renderer->mesh < b.renderer->mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.mirrored < b.mirrored;
    });
}

// One lit instance: model matrix, normal matrix, colour, emission (the lit shader's i* attributes).
constexpr int kInstanceFloats = 16 + 9 + 4 + 3;
// Locations 0 to 2 hold the mesh's position, normal and uv; the instance data takes the nine from
// 3 to 11.
constexpr GLuint kInstanceFirstAttribute = 3;

/// Points the instance attributes of the bound vertex array at the instances from `first` on.
void PointInstances(size_t first) {
    const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    // Byte offset of a float within instance `first`. With 32 floats per instance, the colour of
    // instance 2 starts at float 2 * 32 + 25 = 89, byte 356.
    const auto at = [&](int floats) {
        return reinterpret_cast<void*>((first * kInstanceFloats + static_cast<size_t>(floats)) *
                                       sizeof(float));
    };
    // A matrix attribute takes one location per column: the model matrix fills 3 to 6 and the
    // normal matrix 7 to 9.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceFirstAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(static_cast<int>(c) * 4));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kInstanceFirstAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(16 + static_cast<int>(c) * 3));
    // Colour follows the two matrices at float 16 + 9 = 25, and emission follows its four floats
    // at 29.
    glVertexAttribPointer(kInstanceFirstAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride, at(25));
    glVertexAttribPointer(kInstanceFirstAttribute + 8, 3, GL_FLOAT, GL_FALSE, stride, at(29));
}

// A vertex array over a new buffer of interleaved float attributes of these sizes, in attribute order.
void MakeInterleaved(GLuint& vao, GLuint& vbo, std::initializer_list<GLint> sizes) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The attributes are packed without gaps: sizes {3, 2, 4} give a stride of 9 floats (36 bytes)
    // and offsets of 0, 12 and 20 bytes. The buffer gets its storage later, when a pass fills it.
    GLint floats = 0;
    for (const GLint n : sizes) floats += n;
    const auto stride = static_cast<GLsizei>(static_cast<size_t>(floats) * sizeof(float));
    GLuint index = 0;
    size_t offset = 0;
    for (const GLint n : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index++, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(n);
    }
}

void AppendInstance(const DrawItem& item, std::vector<float>& out) {
    const float* m = item.model.data();
    out.insert(out.end(), m, m + 16);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale. It
    // needs an invertible matrix, which holds because Collect drops meshes with a determinant near
    // zero.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model.m));
    const float* n = &normalMatrix[0][0];
    out.insert(out.end(), n, n + 9);
    const Color color = item.renderer->finalColor();
    const Color emission = item.renderer->finalEmission();
    // The order and count written here must match PointInstances: 16 + 9 + 4 + 3 = 32 floats.
    out.insert(out.end(), {color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b});
}

}  // namespace

/// What every pass of one frame's scene reads: the camera's view of it and the light.
struct FrameView {
    std::array<Plane, 6> planes;
    Vector3 eye, right, up;
    SceneLight light;
    float shadowStrength = 0.0f;
};

// Holds the GL names of one context. Destroying it does not delete the plain names; Release does
// that and needs the same context to be current.
struct RenderSystem::Gpu {
    SDL_GLContext context = nullptr;
    // Untextured meshes get a program without a texture lookup: most of the scene is plain colour.
    GlProgram lit, litTextured, shadow, billboard;
    Uniforms litU, litTexturedU, shadowU, billboardU;
    std::array<GlMesh, kPrimitiveTypeCount> meshes{};
    GLuint billboardVao = 0, billboardVbo = 0;
    GLuint shadowVao = 0, shadowVbo = 0;
    GLuint instanceVbo = 0;
    // Kept: refilled every frame without allocating.
    std::vector<float> instances, billboardVertices;
    std::vector<DrawItem> opaque, translucent;
    std::vector<ShadowCaster> casters;
    ShadowVertices shadows;
    ModelPass models;
    // The scaled 3D target (render scale below 1).
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;

    bool EnsureSceneTarget(int w, int h) {
        if (sceneFbo && sceneWidth == w && sceneHeight == h) return true;
        ReleaseSceneTarget();
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glGenRenderbuffers(1, &sceneColor);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        // Renderbuffers are enough, as the picture is blitted and not sampled by a shader.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        sceneWidth = w;
        sceneHeight = h;
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    // Names of 0 are skipped, so this can be called when no target exists.
    void ReleaseSceneTarget() {
        if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
        if (sceneColor) glDeleteRenderbuffers(1, &sceneColor);
        if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
        sceneFbo = sceneColor = sceneDepth = 0;
        sceneWidth = sceneHeight = 0;
    }
    std::map<std::string, GLuint, std::less<>> textures;
    std::set<std::string, std::less<>> missingTextures;

    /// The texture at an asset path; 0 for none, or one that cannot be read.
    GLuint Texture(const std::string& path) {
        if (path.empty()) return 0;
        // Files are read and decoded on the first request. Failures are remembered too, so a
        // broken path costs one attempt and one warning, not one per frame.
        if (auto it = textures.find(path); it != textures.end()) return it->second;
        if (missingTextures.count(path)) return 0;
        const std::string file = Resources::AssetRoot() + "/" + path;
        std::string bytes, error;
        WebImage image;
        if (!AssetFiles::Read(file, bytes, error) || !DecodeImage(bytes, ImageLimits{}, image, error)) {
            Log::Warning("texture {}: {}; drawing untextured", path, error);
            missingTextures.insert(path);
            return 0;
        }
        const GLuint t = MakeTexture(image.width, image.height, image.rgba.data());
        textures.emplace(path, t);
        return t;
    }

    // Also runs after a failed build, when the buffer and vertex array names are still 0; GL
    // ignores those in delete calls.
    void Release() {
        for (auto& m : meshes) ReleaseMesh(m);
        glDeleteVertexArrays(1, &billboardVao);
        glDeleteBuffers(1, &billboardVbo);
        glDeleteVertexArrays(1, &shadowVao);
        glDeleteBuffers(1, &shadowVbo);
        glDeleteBuffers(1, &instanceVbo);
        ReleaseSceneTarget();
        for (auto& [name, t] : textures) glDeleteTextures(1, &t);
        textures.clear();
        models.Release();
        lit.Release();
        litTextured.Release();
        shadow.Release();
        billboard.Release();
    }

    // The scene's passes, in the order DrawScene runs them.
    void Collect(const FrameView& view, RenderStats& stats);
    void UploadInstances();
    void PrepareLit(const FrameView& view);
    void DrawMeshes(const std::vector<DrawItem>& items, size_t firstInstance, GLuint current,
                    RenderStats& stats);
    void DrawShadows(const FrameView& view, RenderStats& stats);
    void DrawBillboards(const FrameView& view, const std::vector<Billboard>& billboards, RenderStats& stats);
};

RenderSystem::RenderSystem() { g_current = this; }

RenderSystem::~RenderSystem() {
    ReleaseGraphics();
    // A system built later may have taken the pointer over, and it must keep it.
    if (g_current == this) g_current = nullptr;
}

// Checks for the engine first, so callers get null once it is gone, whatever the stored pointer
// says.
RenderSystem* RenderSystem::Current() { return Engine::TryGet() ? g_current : nullptr; }

RenderSystem& RenderSystem::Ensure() {
    // Reusing the registered system makes repeated calls harmless; a second one would have its own
    // overlays and GL objects.
    if (auto* r = Engine::Get().GetSystem<RenderSystem>()) return *r;
    return *Engine::Get().AddSystem(std::make_unique<RenderSystem>());
}

bool RenderSystem::graphicsReady() const { return gpu_ != nullptr; }

void RenderSystem::ReleaseGraphics() {
    // The UI drawer comes before the check below, so it is told to release even when the scene's
    // GL objects were not built.
    ui_.ReleaseGraphics();
    if (!gpu_) return;
    // After the window's context is gone the names are gone with it; deleting them would touch no GL.
    if (SDL_GL_GetCurrentContext() == gpu_->context) gpu_->Release();
    gpu_.reset();
}

// At 1 the scene is drawn straight to the output; 0.25 is the floor, a sixteenth of the pixels.
void RenderSystem::SetRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.0f); }

void RenderSystem::SetViewportSize(int width, int height) {
    width_ = width;
    height_ = height;
    // A size of zero or less in either direction goes back to following the window, which OnRender
    // then asks for its size each frame.
    fixedSize_ = width > 0 && height > 0;
}

void RenderSystem::DrawBillboard(const Vector3& position, float size, const Color& color) {
    RenderSystem* r = Current();
    // Nothing is queued until the graphics are built, so calls made before the first successful
    // OnRender are dropped.
    if (!r || !r->gpu_ || size <= 0.0f) return;
    r->billboards_.push_back({position, size, color});
}

int RenderSystem::AddOverlayPass(OverlayPass pass, int order) {
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer pass.
    const int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(pass)});
    // Lower orders run first and so lie underneath; the stable sort keeps passes of equal order in
    // the sequence they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
    // An id that is not in the list changes nothing.
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

bool RenderSystem::EnsureGraphics() {
    if (Engine::Get().options().headless) return false;
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (gpu_ && gpu_->context == context) return true;
    if (gpu_) gpu_.reset();  // a new context: the old names mean nothing in it
    if (!context || graphicsFailed_) return false;

    // Built in a local and moved to gpu_ at the very end, so graphicsReady() does not report a
    // half-built state.
    auto gpu = std::make_unique<Gpu>();
    gpu->context = context;
    std::string error;
    const std::string texturedVertex = std::string(shaders::kTexturedDefine) + shaders::kLitVertex;
    const std::string texturedFragment = std::string(shaders::kTexturedDefine) + shaders::kLitFragment;
    // The chain stops at the first program that fails, so `error` describes that one.
    if (!gpu->lit.Build(shaders::kLitVertex, shaders::kLitFragment, error) ||
        !gpu->litTextured.Build(texturedVertex, texturedFragment, error) ||
        !gpu->shadow.Build(shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !gpu->billboard.Build(shaders::kBillboardVertex, shaders::kBillboardFragment, error) ||
        !gpu->models.Build(error)) {
        Log::Error("renderer disabled: {}", error);
        // Keeps later frames from building and logging the same failure again.
        graphicsFailed_ = true;
        gpu->Release();
        return false;
    }
    LoadUniforms(gpu->lit, gpu->litU);
    LoadUniforms(gpu->litTextured, gpu->litTexturedU);
    LoadUniforms(gpu->shadow, gpu->shadowU);
    LoadUniforms(gpu->billboard, gpu->billboardU);

    glGenBuffers(1, &gpu->instanceVbo);
    for (int i = 0; i < kPrimitiveTypeCount; ++i) {
        const MeshData& data = PrimitiveMesh(static_cast<PrimitiveType>(i));
        // The array index is the enum value, which DrawMeshes uses to look the mesh up. The
        // attribute calls below rely on UploadMesh leaving the vertex array and buffer bound.
        gpu->meshes[i] =
            UploadMesh(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // An attribute pointer remembers the buffer bound when it is set: locations 0 to 2 keep
        // reading the mesh, and those from 3 on read the instances.
        glBindBuffer(GL_ARRAY_BUFFER, gpu->instanceVbo);
        for (GLuint a = kInstanceFirstAttribute; a < kInstanceFirstAttribute + 9; ++a) {
            glEnableVertexAttribArray(a);
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(a, 1);
        }
        PointInstances(0);
    }

    MakeInterleaved(gpu->billboardVao, gpu->billboardVbo, {3, 2, 4});  // position, uv, colour
    MakeInterleaved(gpu->shadowVao, gpu->shadowVbo, {3, 2, 1});        // position, corner, strength
    static_assert(ShadowVertices::kFloats == 3 + 2 + 1);
    glBindVertexArray(0);

    Log::Info("renderer: {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    gpu_ = std::move(gpu);
    return true;
}

void RenderSystem::OnRender() {
    // Reset before the early returns, so a frame that draws nothing reports zeros.
    stats_ = {};
    if (!EnsureGraphics()) {
        // The queue is emptied on each way out; otherwise it would grow while nothing is drawn.
        billboards_.clear();
        return;
    }
    if (!fixedSize_) {
        // The drawable size is in pixels, which on a high-density display can differ from the
        // window's size.
        if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(w, &width_, &height_);
    }
    if (width_ <= 0 || height_ <= 0) {
        billboards_.clear();
        return;
    }
    if (renderScale_ < 1.0f) {
        // The 3D scene at a share of the size, stretched onto the window; the overlays stay sharp.
        GLint screenFb = 0;
        // The output need not be framebuffer 0, so the current binding is kept and put back before
        // the overlays.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFb);
        // Rounded, and at least one pixel: 1281 at scale 0.5 is 640.5 and becomes 641.
        const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * renderScale_)));
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * renderScale_)));
        if (gpu_->EnsureSceneTarget(w, h)) {
            DrawScene(w, h);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->sceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(screenFb));
            // Depth is not copied, and the overlays do without it: they run with the depth test
            // off.
            glBlitFramebuffer(0, 0, w, h, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFb));
    } else {
        DrawScene(width_, height_);
    }
    billboards_.clear();
    RunOverlays();
}

namespace {

FrameView ViewOf(const Camera& cam) {
    FrameView v;
    v.planes = cam.FrustumPlanes();
    v.eye = cam.transform()->position();
    v.right = cam.transform()->right();
    v.up = cam.transform()->up();
    // Projection times view takes world positions to clip space in one step. Without a main light
    // its colour stays black, so the placeholder direction adds nothing and ambient light remains.
    v.light = {cam.projectionMatrix() * cam.worldToCameraMatrix(), Color::black(), Color::black(),
               Vector3::down()};
    if (Light* light = Light::main()) {
        v.light.direction = light->direction().normalized();
        v.light.color = light->color * light->intensity;
    }
    const RenderSettings* settings = RenderSettings::current();
    // Settings are looked up once per frame; both values fall back to the defaults when none are
    // active.
    v.light.ambient = settings ? settings->ambientLight : RenderSettings::defaultAmbient;
    v.shadowStrength = settings ? settings->shadowStrength : RenderSettings::defaultShadowStrength;
    return v;
}

}  // namespace

// What is seen, sorted: opaque meshes by state, translucent ones far to near, glTF models by the model
// pass; every shadow caster, seen or not (a shadow can reach into view).
void RenderSystem::Gpu::Collect(const FrameView& view, RenderStats& stats) {
    opaque.clear();
    translucent.clear();
    casters.clear();
    const std::span<const Plane> planes(view.planes);
    SceneObject::ForEachObjectOfType<MeshRenderer>([&](MeshRenderer* r) {
        if (!r->enabled()) return;
        const Transform* t = r->transform();
        // Computed once here and reused for the box, the determinant and the instance data.
        const Matrix4x4 model = t->localToWorldMatrix();
        const Bounds bounds = TransformBounds(PrimitiveMesh(r->mesh).bounds, model);
        // The shadow sits under the middle of the box at its lowest point, a tenth wider than the
        // larger horizontal half extent: an unscaled cube gives 0.5 * 1.1 = 0.55.
        if (r->castShadow)
            casters.push_back({{bounds.center.x, bounds.min().y, bounds.center.z},
                               std::max(bounds.extents.x, bounds.extents.z) * 1.1f,
                               1.0f,
                               t});
        if (!GeometryUtility::TestPlanesAABB(planes, bounds)) {
            ++stats.culled;
            return;
        }
        // A negative determinant means a mirroring scale: (-1, 1, 1) gives -1. One near zero is
        // dropped, which also keeps AppendInstance from inverting a singular matrix.
        const float det = glm::determinant(glm::mat3(model.m));
        if (std::abs(det) < 1e-12f) return;  // squashed flat: nothing to see
        const float d = (bounds.center - view.eye).sqrMagnitude();
        const GLuint texture = Texture(r->material ? r->material->texture : std::string());
        (r->finalColor().a < 0.999f ? translucent : opaque).push_back({r, model, d, texture, det < 0.0f});
    });
    // These components add shadows with their own radius and opacity, tied to no mesh.
    SceneObject::ForEachObjectOfType<BlobShadow>([&](BlobShadow* s) {
        if (s->enabled())
            casters.push_back({s->transform()->position(), s->radius, s->opacity, s->transform()});
    });
    // Model meshes append to the same caster list, so this has to run before DrawShadows reads it.
    stats.culled += models.Collect(planes, view.eye, casters);
    SortOpaque(opaque);
    // Translucent meshes blend far to near; neighbours that happen to match share a call.
    std::stable_sort(translucent.begin(), translucent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Every instance of the frame in one upload: the opaque ones first, then the translucent.
void RenderSystem::Gpu::UploadInstances() {
    instances.clear();
    for (const auto& item : opaque) AppendInstance(item, instances);
    for (const auto& item : translucent) AppendInstance(item, instances);
    // With nothing to draw the old buffer can stay, as DrawMeshes returns at once on empty lists.
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Replacing the whole store each frame lets the driver hand out new memory instead of waiting
    // for draws still reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
                 GL_STREAM_DRAW);
}

void RenderSystem::Gpu::PrepareLit(const FrameView& view) {
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later face at the same depth win, the tie rule that SortOpaque's order
    // depends on.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    const SceneLight& l = view.light;
    const std::array<std::pair<const GlProgram*, const Uniforms*>, 2> programs{
        {{&lit, &litU}, {&litTextured, &litTexturedU}}};
    // Uniform values stay with their program, so setting them once serves both the opaque and the
    // translucent draws. The loop ends with litTextured in use, and DrawScene counts on that.
    for (const auto& [program, u] : programs) {
        glUseProgram(program->id());
        glUniformMatrix4fv(u->viewProj, 1, GL_FALSE, l.viewProj.data());
        glUniform3f(u->ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        glUniform3f(u->lightColor, l.color.r, l.color.g, l.color.b);
        glUniform3f(u->lightDir, l.direction.x, l.direction.y, l.direction.z);
        glUniform1i(u->texture, 0);
    }
}

// `firstInstance` counts instances from the start of the frame's upload; `current` is the program in use.
void RenderSystem::Gpu::DrawMeshes(const std::vector<DrawItem>& items, size_t firstInstance, GLuint current,
                                   RenderStats& stats) {
    if (items.empty()) return;
    // The instance attributes read whichever buffer is bound when they are pointed.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Each round draws one run of neighbours that can share a call: cube, cube, sphere with equal
    // texture and winding become two calls, of two instances and one.
    for (size_t first = 0; first < items.size();) {
        size_t end = first + 1;
        while (end < items.size() && items[first].SameCall(items[end])) ++end;
        const DrawItem& item = items[first];
        const GLuint program = item.texture ? litTextured.id() : lit.id();
        // Switches only when needed, so the caller's `current` must be the program really in use,
        // or 0 to force a switch.
        if (program != current) glUseProgram(current = program);
        // Front faces wind clockwise on screen; a mirroring scale flips that.
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        if (item.texture) glBindTexture(GL_TEXTURE_2D, item.texture);
        const GlMesh& m = meshes[static_cast<int>(item.renderer->mesh)];
        glBindVertexArray(m.vao);
        // OpenGL ES 3.0 has no draw call with a base instance, so the attributes are moved
        // instead. With 5 opaque items, a translucent run starting at item 2 reads from instance
        // 7.
        PointInstances(firstInstance + first);
        glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        stats.meshes += static_cast<int>(end - first);
        ++stats.meshDraws;
        first = end;
    }
}

// Blob shadows lie on the opaque ground and under anything translucent; blending stays on after them.
void RenderSystem::Gpu::DrawShadows(const FrameView& view, RenderStats& stats) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows, translucent meshes and billboards are tested against depth but do not write it, so
    // they cannot hide one another. DrawScene turns writing on again at the end.
    glDepthMask(GL_FALSE);
    shadows.Clear();
    for (const auto& c : casters) {
        // Tests the area the shadow can reach, not the caster, which may itself be out of view.
        if (!GeometryUtility::TestPlanesAABB(std::span<const Plane>(view.planes), ShadowVertices::Reach(c)))
            continue;
        if (shadows.Add(c, view.shadowStrength)) ++stats.shadows;
    }
    // Returns after the blend and depth-mask changes on purpose, since the translucent passes need
    // them even without shadows.
    if (shadows.vertexCount() == 0) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A negative offset pulls the shadows slightly towards the viewer, so they win the depth test
    // against the ground they lie on.
    glPolygonOffset(-1.0f, -1.0f);
    glUseProgram(shadow.id());
    glUniformMatrix4fv(shadowU.viewProj, 1, GL_FALSE, view.light.viewProj.data());
    glBindVertexArray(shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows.floats().size() * sizeof(float)),
                 shadows.floats().data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, shadows.vertexCount());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

// Camera-facing quads, two triangles each, in one call.
void RenderSystem::Gpu::DrawBillboards(const FrameView& view, const std::vector<Billboard>& billboards,
                                       RenderStats& stats) {
    if (billboards.empty()) return;
    std::vector<float>& verts = billboardVertices;
    verts.clear();
    // The corners also travel as the second attribute, so the shader sees coordinates from -1 to 1
    // with the quad's centre at 0, 0.
    static constexpr std::array<std::array<float, 2>, 6> kCorners{
        {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}};
    for (const auto& b : billboards) {
        for (const auto& [cx, cy] : kCorners) {
            // `size` is the full edge length: corners lie at plus or minus half of it along the
            // camera's right and up, so size 2 reaches 1 unit each way.
            const Vector3 p = b.position + (view.right * cx + view.up * cy) * (b.size * 0.5f);
            verts.insert(verts.end(), {p.x, p.y, p.z, cx, cy, b.color.r, b.color.g, b.color.b, b.color.a});
        }
    }
    glDisable(GL_CULL_FACE);
    glUseProgram(billboard.id());
    glUniformMatrix4fv(billboardU.viewProj, 1, GL_FALSE, view.light.viewProj.data());
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(billboards.size() * 6));
    stats.billboards = static_cast<int>(billboards.size());
}

void RenderSystem::DrawScene(int viewWidth, int viewHeight) {
    Gpu& g = *gpu_;
    glViewport(0, 0, viewWidth, viewHeight);
    // glClear obeys the depth mask and the scissor box, so both are reset before it; leftovers
    // could leave old pixels or depth behind.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);

    Camera* cam = Camera::main();
    const Color clear = cam ? cam->backgroundColor : Color::black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is still cleared, to black, and nothing else of the scene is
    // drawn.
    if (!cam) return;

    // Set before ViewOf, which reads the projection matrix and the frustum planes.
    cam->aspect = static_cast<float>(viewWidth) / static_cast<float>(viewHeight);
    const FrameView view = ViewOf(*cam);
    g.Collect(view, stats_);
    g.UploadInstances();
    g.PrepareLit(view);
    // PrepareLit left litTextured in use, so that is the program passed as current.
    g.DrawMeshes(g.opaque, 0, g.litTextured.id(), stats_);
    stats_.meshDraws += g.models.Draw(view.light, false);
    g.DrawShadows(view, stats_);
    // The translucent instances follow the opaque ones in the buffer, hence the offset. Other
    // passes have changed the program since, so 0 forces a switch.
    g.DrawMeshes(g.translucent, g.opaque.size(), 0, stats_);
    stats_.meshDraws += g.models.Draw(view.light, true);
    // The last mesh drawn may have been mirrored and left the winding reversed.
    glFrontFace(GL_CW);
    g.DrawBillboards(view, billboards_, stats_);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void RenderSystem::RunOverlays() {
    // Done before the early return, so old counts do not survive a frame without overlays.
    ui_.ResetStats();
    if (overlays_.empty()) return;
    // The scene may have used a smaller viewport; overlays cover the full output.
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const OverlayContext ctx{width_, height_, &ui_};
    // Runs once around all passes, which share this one drawer through the context.
    ui_.Begin(width_, height_);
    // A pass may add or remove passes; walk a copy.
    const auto passes = overlays_;
    // With the copy, a pass removed by an earlier one still runs this frame, and an added one
    // waits for the next.
    for (const auto& o : passes) {
        o.pass(ctx);
        // Flushing after each pass draws its quads before the next pass starts, which keeps the
        // order between them.
        ui_.Flush();
        ++stats_.overlays;
    }
    ui_.End();
    // Read after End, so the counts take in everything drawn up to then.
    stats_.uiQuads = ui_.quadsDrawn();
    stats_.uiDraws = ui_.drawCalls();
}

}  // namespace bv
