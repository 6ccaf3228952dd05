/*
 * Builds shader programs and uploads meshes and textures through calls that desktop GL and GLES
 * share. Build compiles both stages behind the common header, links them and keeps the id only on
 * success. All of it except the header text creates, queries or deletes GL objects, so the context
 * must be current, and the upload functions leave their objects bound.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace bv {

std::string ShaderHeader() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    // mediump positions and lighting speckle skinned meshes and wash out pale colours on phones; ES 3.0
    // guarantees highp in both stages.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

namespace {

GLuint Compile(GLenum stage, std::string_view body, std::string& error) {
    // The header goes first because GLSL requires #version ahead of any other code, so a body must
    // not bring its own.
    const std::string source = ShaderHeader() + std::string(body);
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zero byte, so log.data() is a valid empty string when the driver reports no
    // log.
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

void GlProgram::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::Build(std::string_view vertexBody, std::string_view fragmentBody, std::string& error) {
    // The old program goes before compiling starts, so a failed Build leaves id 0 rather than the
    // earlier program.
    Release();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

int GlProgram::Uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

GlMesh UploadMesh(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices) {
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The vertex array records this binding, so it must be bound before the index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    m.count = static_cast<int>(indices.size());
    return m;
}

void ReleaseMesh(GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    // Zeroed ids make a second release harmless, as GL ignores deletes of 0.
    m = {};
}

unsigned MakeTexture(int w, int h, const std::uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // This setting is context-wide and stays at 1 for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter below reads mip levels; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

}  // namespace bv
