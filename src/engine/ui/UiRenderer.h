#pragma once
/// UiRenderer: draws a UiMesh with GL in the overlay pass (textured, vertex-coloured quads in screen
/// pixels). Textures are uploaded on first use and again when their version changes.
#include <memory>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/ui/UiMesh.h"

namespace bv {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(const UiMesh& mesh, int width, int height);

private:
    bool Init();
    unsigned Texture(const UiTexture& t);
    void Release();

    bool ready_ = false;
    bool failed_ = false;
    GlProgram program_;
    int uScreen_ = -1;
    int uTexture_ = -1;
    unsigned vao_ = 0, vbo_ = 0;
    std::size_t vboBytes_ = 0;
    std::vector<std::shared_ptr<UiTextureGpu>> textures_;
};

}  // namespace bv
