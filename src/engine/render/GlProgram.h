#pragma once
/// GL shader programs written once for GL 3.3 core and GLES 3.0: only the version header differs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// "#version 330 core" on desktop GL, "#version 300 es" plus highp defaults on GLES.
std::string ShaderHeader();

/// A linked program; zero id when compiling or linking failed (the reason is in error). The owner calls
/// Release while the program's context is current; destroying the handle touches no GL, since the
/// context may already be gone.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles both stages with the dialect header prepended and links them.
    bool Build(std::string_view vertexBody, std::string_view fragmentBody, std::string& error);
    void Release();
    unsigned id() const { return id_; }
    /// Uniform location, -1 when the program has none of that name.
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

/// An indexed triangle mesh on the GPU: its vertex array, vertex and index buffers, and index count.
struct GlMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
};

/// Uploads vertices and indices into a new vertex array and leaves it bound, so the caller points its
/// attributes next. Needs the context current, as does ReleaseMesh.
GlMesh UploadMesh(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices);
void ReleaseMesh(GlMesh& mesh);

/// An RGBA picture as a repeating, mipmapped texture; returns its id.
unsigned MakeTexture(int width, int height, const std::uint8_t* rgba);

}  // namespace bv
