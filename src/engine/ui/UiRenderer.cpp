/*
 * Draws a UiMesh run by run through a batch, mirroring each UiTexture in a batch texture. The
 * mirror's record is shared between the UiTexture and textures_, so a record that only textures_
 * still holds has lost its UiTexture. Draw drops such records before it looks up any texture.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <array>

#include "engine/render/UiBatch.h"

namespace bv {

int UiRenderer::Texture(UiBatch& batch, const UiTexture& t) {
    // An id means something only to the batch that made it, so another batch's record is replaced
    // by a new one with id 0, meaning not created yet.
    if (!t.gpu || t.gpu->owner != &batch) {
        t.gpu = std::make_shared<UiTextureGpu>();
        t.gpu->owner = &batch;
        textures_.push_back(t.gpu);
    }
    UiTextureGpu& g = *t.gpu;
    if (g.id && g.version == t.version) return static_cast<int>(g.id);
    // A 4x4 texture needs 64 bytes; with fewer the result is 0, and Draw skips the run.
    if (t.width <= 0 || t.height <= 0 || t.rgba.size() < static_cast<size_t>(t.width) * t.height * 4)
        return 0;
    if (g.id && batch.UpdateTexture(static_cast<int>(g.id), t.width, t.height, t.rgba.data())) {
        g.version = t.version;
        return static_cast<int>(g.id);
    }
    g.id = static_cast<unsigned>(batch.CreateTexture(t.width, t.height, t.rgba.data(), true));
    g.version = t.version;
    return static_cast<int>(g.id);
}

void UiRenderer::Draw(const UiMesh& mesh, UiBatch& batch) {
    // Textures whose sprite or font page is gone, or that belong to a batch no longer drawing.
    std::erase_if(textures_, [&](const std::shared_ptr<UiTextureGpu>& t) {
        if (t->owner != &batch) return true;
        // A count above 1 means a UiTexture still shares the record.
        if (t.use_count() > 1) return false;
        if (t->id) batch.DestroyTexture(static_cast<int>(t->id));
        return true;
    });
    for (const UiDrawRun& run : mesh.runs) {
        const int texture = Texture(batch, run.texture ? *run.texture : *UiTexture::White());
        if (!texture) continue;
        for (std::uint32_t i = run.first; i + 6 <= run.first + run.count; i += 6) {
            // Each quad is two triangles: bottom-left, bottom-right, top-right, then top-left last.
            const UiVertex& bl = mesh.vertices[i];
            const UiVertex& br = mesh.vertices[i + 1];
            const UiVertex& tr = mesh.vertices[i + 2];
            const UiVertex& tl = mesh.vertices[i + 5];
            batch.DrawQuad(
                {Vector2{bl.x, bl.y}, Vector2{br.x, br.y}, Vector2{tr.x, tr.y}, Vector2{tl.x, tl.y}},
                {Vector2{bl.u, bl.v}, Vector2{br.u, br.v}, Vector2{tr.u, tr.v}, Vector2{tl.u, tl.v}},
                Color(bl.r, bl.g, bl.b, bl.a), texture);
        }
    }
}

}  // namespace bv
