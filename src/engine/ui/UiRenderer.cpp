#include "engine/ui/UiRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace bv {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

UiRenderer::~UiRenderer() {
    // GL objects can only go while a context is current; at exit without one they go with it.
    if (ready_ && SDL_GL_GetCurrentContext()) Release();
}

void UiRenderer::Release() {
    for (auto& t : textures_)
        if (t->owner == this && t->id) {
            const GLuint id = t->id;
            glDeleteTextures(1, &id);
            t->id = 0;
            t->owner = nullptr;
        }
    textures_.clear();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vbo_ = vao_ = 0;
    program_.Release();
    ready_ = false;
}

bool UiRenderer::Init() {
    if (ready_) return true;
    if (failed_) return false;
    std::string error;
    if (!program_.Build(kVertex, kFragment, error)) {
        Log::Error("UI: shader not built: {}", error);
        failed_ = true;
        return false;
    }
    uScreen_ = program_.Uniform("uScreen");
    uTexture_ = program_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

unsigned UiRenderer::Texture(const UiTexture& t) {
    if (!t.gpu || t.gpu->owner != this) {
        t.gpu = std::make_shared<UiTextureGpu>();
        t.gpu->owner = this;
        textures_.push_back(t.gpu);
    }
    UiTextureGpu& g = *t.gpu;
    if (g.id && g.version == t.version) return g.id;
    if (t.width <= 0 || t.height <= 0 || t.rgba.size() < static_cast<size_t>(t.width) * t.height * 4)
        return 0;
    GLuint id = g.id;
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.id = id;
    g.version = t.version;
    return id;
}

void UiRenderer::Draw(const UiMesh& mesh, int width, int height) {
    // Textures whose owner (a sprite, a font page) is gone.
    std::erase_if(textures_, [](const std::shared_ptr<UiTextureGpu>& t) {
        if (t.use_count() > 1) return false;
        if (t->id) {
            const GLuint id = t->id;
            glDeleteTextures(1, &id);
        }
        return true;
    });
    if (mesh.vertices.empty() || !Init()) return;
    glUseProgram(program_.id());
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = mesh.vertices.size() * sizeof(UiVertex);
    if (bytes > vboBytes_) {
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh.vertices.data());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiDrawRun& run : mesh.runs) {
        const unsigned id = Texture(run.texture ? *run.texture : *UiTexture::White());
        if (!id) continue;
        glBindTexture(GL_TEXTURE_2D, id);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
}

}  // namespace bv
