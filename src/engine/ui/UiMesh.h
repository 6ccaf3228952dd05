#pragma once
/// UiMesh: the quads the UI draws this frame, grouped into runs that share a texture. Graphics fill it
/// without GL (tests read it headless); UiRenderer uploads and draws it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace bv {

/// The drawing side's copy of a UiTexture: a texture name of the quad batch that owns it.
struct UiTextureGpu {
    const void* owner = nullptr;
    unsigned id = 0;
    unsigned version = 0;
};

/// RGBA8 pixels, rows top to bottom. Bump version after changing pixels so the drawn copy follows.
struct UiTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    unsigned version = 1;
    mutable std::shared_ptr<UiTextureGpu> gpu;  // set by the renderer

    /// The 4x4 white texture drawn for images without a sprite.
    static const UiTexture* White();
};

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
};

struct UiDrawRun {
    const UiTexture* texture = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

class UiMesh {
public:
    /// A quad with screen corners (x0, y0) bottom-left and (x1, y1) top-right, and the texture
    /// coordinates at those corners (v grows downwards in the texture).
    void Quad(const UiTexture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, const Color& color);
    /// The whole texture stretched over the rect.
    void Quad(const UiTexture* texture, const Rect& r, const Color& color) {
        Quad(texture, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0.0f, 1.0f, 1.0f, 0.0f, color);
    }
    void Clear() {
        vertices.clear();
        runs.clear();
    }
    int quadCount() const { return static_cast<int>(vertices.size() / 6); }

    std::vector<UiVertex> vertices;
    std::vector<UiDrawRun> runs;
};

}  // namespace bv
