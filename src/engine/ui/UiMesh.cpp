/*
 * Appends each quad as six loose vertices and grows the last run while the texture stays the same,
 * so runs cover consecutive vertices in drawing order.
 */
#include "engine/ui/UiMesh.h"

namespace bv {

const UiTexture* UiTexture::White() {
    static const UiTexture white = [] {
        UiTexture t;
        t.width = t.height = 4;
        t.rgba.assign(std::size_t{4} * 4 * 4, 255);
        return t;
    }();
    return &white;
}

void UiMesh::Quad(const UiTexture* texture, float x0, float y0, float x1, float y1, float u0, float v0,
                  float u1, float v1, const Color& c) {
    if (x1 <= x0 || y1 <= y0 || c.a <= 0.0f) return;
    if (!texture) texture = UiTexture::White();
    // Textures A, B, A give three runs: merging both A runs would change what overlaps what.
    if (runs.empty() || runs.back().texture != texture)
        runs.push_back({texture, static_cast<std::uint32_t>(vertices.size()), 0});
    const UiVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a};
    const UiVertex b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
    const UiVertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
    const UiVertex e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    // Top-left comes last, at offset 5, where UiRenderer::Draw reads it.
    vertices.insert(vertices.end(), {a, b, d, a, d, e});
    runs.back().count += 6;
}

}  // namespace bv
