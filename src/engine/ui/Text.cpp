/*
 * Turns a string into textured glyph quads in screen pixels. Populate picks the face, takes its
 * lines from LayoutFor, places them by alignment and adds the quads to the mesh. The preferred
 * sizes lay the text out at the same pixel size and divide by the placement's scale to return to
 * UI units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"

namespace bv {

BV_REGISTER_COMPONENT(Text);

void Text::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("text", text)("font", font)("fontStyle", fontStyle)("fontSize", fontSize)("lineSpacing", lineSpacing);
    f("alignment", alignment)("horizontalOverflow", horizontalOverflow)("verticalOverflow", verticalOverflow);
}

// The suffix table is indexed by the enum's value, so its order must match FontStyle.
Font* Text::resolvedFont() const {
    EventSystem& es = EventSystem::Ensure();
    static constexpr const char* kSuffix[] = {"", "-Bold", "-Oblique", "-BoldOblique"};
    const char* suffix = kSuffix[static_cast<int>(fontStyle)];
    if (*suffix)
        if (Font* styled = es.GetFont(font + suffix)) return styled;
    return es.GetFont(font);
}

// The size follows the vertical scale only: 14 units at 1.5 give 21 pixels. The floor of 1 covers
// a scale of zero.
int Text::PixelSize(const RectPlacement& p) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * p.scale.y)));
}

TextLayout Text::LayoutFor(const RectPlacement& p) const {
    Font* f = resolvedFont();
    if (!f) return {};
    // Zero stands for no wrapping, so a wrapped rectangle narrower than a pixel is raised to 1 to
    // keep it from counting as unlimited.
    const float maxWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(p.rect.width, 1.0f) : 0.0f;
    return f->Layout(text, PixelSize(p), maxWidth, lineSpacing);
}

float Text::preferredWidth() const {
    Font* f = resolvedFont();
    if (!f) return 0.0f;
    const RectPlacement p = placement();
    return f->Layout(text, PixelSize(p), 0.0f, lineSpacing).width / (p.scale.x != 0.0f ? p.scale.x : 1.0f);
}

float Text::preferredHeight() const {
    const RectPlacement p = placement();
    return LayoutFor(p).height / (p.scale.y != 0.0f ? p.scale.y : 1.0f);
}

void Text::Populate(UiMesh& mesh, const RectPlacement& p) {
    if (text.empty()) return;
    Font* f = resolvedFont();
    if (!f) return;
    const int px = PixelSize(p);
    const TextLayout layout = LayoutFor(p);
    const Rect& r = p.rect;
    const float ax = AnchorX(alignment), ay = AnchorY(alignment);
    // At ay = 1 the text hangs from the top edge; at 0 it rests on the bottom. In a rectangle 100
    // high from y = 0, 40 pixels of text at 0.5 start at 50 + 20 = 70 and end at 30.
    const float top = r.yMin() + r.height * ay + layout.height * (1.0f - ay);
    const float descent = f->Descent(px);
    const Color c = drawColor();
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        // Whole pixels keep glyphs baked at this size crisp.
        const float baseline = std::round(top - layout.ascent - layout.lineAdvance * static_cast<float>(li));
        // The half pixel of slack absorbs the rounding of the baseline.
        if (li > 0 && verticalOverflow == VerticalWrapMode::Truncate && baseline + descent < r.yMin() - 0.5f)
            break;
        const float left = std::round(r.xMin() + (r.width - line.width) * ax);
        // The range indexes layout.text, not the text field, and line.last is exclusive.
        for (size_t i = line.first; i < line.last; ++i) {
            const Glyph& g = f->GetGlyph(layout.text[i], px);
            const UiTexture* page = f->Page(g.page);
            if (!page) continue;
            const float x0 = left + std::round(layout.penX[i]) + static_cast<float>(g.offsetX);
            const float y1 = baseline - static_cast<float>(g.offsetY);
            const float inv = 1.0f / static_cast<float>(Font::kPageSize);
            // Page rows run downward while screen y runs upward, so the quad's lower edge takes
            // the larger v, from g.y + g.height.
            mesh.Quad(page, x0, y1 - static_cast<float>(g.height), x0 + static_cast<float>(g.width), y1,
                      static_cast<float>(g.x) * inv, static_cast<float>(g.y + g.height) * inv,
                      static_cast<float>(g.x + g.width) * inv, static_cast<float>(g.y) * inv, c);
        }
    }
}

}  // namespace bv
