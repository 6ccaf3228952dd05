/*
 * Turns a sprite and a placement into textured quads: one for Simple, one cut short for Filled,
 * and a grid of nine for Sliced. Populate settles the texture, the tinted colour and the rectangle
 * first, then branches on the type. Only Sliced reaches the code after the switch.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(Image);

namespace {

// Shrinks the rectangle around its centre until width / height equals aspect: 200x100 with aspect
// 1 becomes 100x100, moved right by 50. A non-positive aspect or height returns it unchanged,
// which also avoids dividing by zero.
Rect FitAspect(const Rect& r, float aspect) {
    if (aspect <= 0.0f || r.height <= 0.0f) return r;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

void Image::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("sprite", sprite)("imageType", type)("fillMethod", fillMethod)("fillOrigin", fillOrigin)("fillAmount",
                                                                                               fillAmount);
    f("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier)("preserveAspect", preserveAspect);
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UiMesh& mesh, const RectPlacement& p) {
    // Without a usable sprite the white texture stands in, so the quad shows the plain colour.
    const UiTexture* tex = sprite && sprite->width() > 0 ? &sprite->texture : UiTexture::White();
    const Color c = drawColor();
    Rect r = p.rect;
    if (preserveAspect && sprite && sprite->height() > 0 && type != ImageType::Sliced)
        r = FitAspect(r, static_cast<float>(sprite->width()) / static_cast<float>(sprite->height()));

    switch (type) {
        case ImageType::Simple:
            mesh.Quad(tex, r, c);
            return;
        case ImageType::Filled: {
            // fillAmount is a public field that can be set without SetFillAmount, so it is clamped
            // again here.
            const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
            // The texture coordinates are cut along with the quad, so the sprite is revealed
            // rather than squeezed: 0.25 from the right on a 200 wide rectangle draws the last 50
            // pixels with u from 0.75 to 1.
            if (fillOrigin == OriginHorizontal::Left)
                mesh.Quad(tex, r.xMin(), r.yMin(), r.xMin() + r.width * amount, r.yMax(), 0.0f, 1.0f, amount,
                          0.0f, c);
            else
                mesh.Quad(tex, r.xMax() - r.width * amount, r.yMin(), r.xMax(), r.yMax(), 1.0f - amount, 1.0f,
                          1.0f, 0.0f, c);
            return;
        }
        case ImageType::Sliced:
            break;
    }

    // With no border to preserve, Sliced draws like Simple. The size checks also protect the
    // divisions by w and h below.
    if (!sprite || sprite->border.empty() || sprite->width() <= 0 || sprite->height() <= 0) {
        mesh.Quad(tex, r, c);
        return;
    }
    const SpriteBorder& b = sprite->border;
    const float mult = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    // Borders are in sprite pixels and are converted to screen pixels: 12 with a multiplier of 2
    // and a scale of 1.5 is drawn 9 wide.
    float left = b.left / mult * p.scale.x, right = b.right / mult * p.scale.x;
    float bottom = b.bottom / mult * p.scale.y, top = b.top / mult * p.scale.y;
    // A rectangle smaller than its edges shrinks them in proportion instead of folding over.
    if (left + right > r.width && left + right > 0.0f) {
        // Edges of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the middle
        // column has no width.
        const float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float w = static_cast<float>(sprite->width()), h = static_cast<float>(sprite->height());
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    // The cuts in the texture use the unscaled border, so shrinking the drawn edges never changes
    // which texels they show.
    const float us[4] = {0.0f, b.left / w, 1.0f - b.right / w, 1.0f};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // v runs against y: the rectangle's bottom edge takes v = 1 and its top edge v = 0.
    const float vs[4] = {1.0f, 1.0f - b.bottom / h, b.top / h, 0.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            mesh.Quad(tex, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
}

}  // namespace bv
