/*
 * Loads a TrueType font by name, measures and wraps text with it, and draws its glyphs on demand
 * into texture pages. Load is the way in and leaves the parsed font in Impl, from which the
 * metrics and Layout work without touching any page. GetGlyph looks in a cache per pixel size and
 * calls Bake on a miss, which packs the glyph into the last page; the pages are shared by all
 * sizes. ReleaseGlyphs empties pages and caches together, after which glyphs are baked again as
 * they are asked for.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/io/AssetFiles.h"
#include "engine/scene/Resources.h"

namespace bv {

struct Font::Impl {
    std::vector<unsigned char> ttf;
    // Holds pointers into ttf instead of a copy, so ttf must not be changed or resized once the
    // font is initialised.
    stbtt_fontinfo info{};
    // In the font's own units, with descent normally negative; Scale() turns them into pixels.
    int ascent = 0, descent = 0, lineGap = 0;
    float Scale(int px) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px)); }
};

namespace {

// The name becomes part of a file path, so dots and slashes are refused and it cannot lead out of
// the font folders.
bool SafeFontName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& name, std::string& error) {
    if (!SafeFontName(name)) {
        error = "\"" + name + "\" is not a font name";
        return nullptr;
    }
    // The game's own copy first (the build bundles it), so labels never depend on the system's fonts.
    const std::string file = name + ".ttf";
    std::string path = Resources::AssetRoot() + "/fonts/" + file;
    std::string bytes, why;
    if (!AssetFiles::Read(path, bytes, why)) {
        path = std::string(kFontDir) + file;
        if (!AssetFiles::Read(path, bytes, why)) {
            error = "no font file " + file + " in " + Resources::AssetRoot() + "/fonts or " + kFontDir;
            return nullptr;
        }
    }
    std::unique_ptr<Font> f(new Font());
    f->name_ = name;
    f->path_ = path;
    f->impl_->ttf.assign(bytes.begin(), bytes.end());
    const unsigned char* data = f->impl_->ttf.data();
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (f->impl_->ttf.empty() || offset < 0 || !stbtt_InitFont(&f->impl_->info, data, offset)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->impl_->info, &f->impl_->ascent, &f->impl_->descent, &f->impl_->lineGap);
    return f;
}

float Font::Ascent(int px) const { return static_cast<float>(impl_->ascent) * impl_->Scale(px); }
float Font::Descent(int px) const { return static_cast<float>(impl_->descent) * impl_->Scale(px); }
// Descent is subtracted because it is negative. With 1000 units to the em, ascent 800, descent
// -200 and gap 90 at 20 px give 1090 * 0.02 = 21.8 pixels, so a line can be taller than px.
float Font::LineHeight(int px) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(px);
}

float Font::Advance(char32_t c, int px) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
    return static_cast<float>(advance) * impl_->Scale(px);
}

float Font::Kerning(char32_t a, char32_t b, int px) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) *
           impl_->Scale(px);
}

// The lead byte gives the number of continuation bytes, and each of those adds six bits. For C3
// A9, extra is 1 and c starts as 3, then (3 << 6) | 0x29 gives U+00E9.
std::u32string Font::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        char32_t c = b;
        if (b >= 0x80) {
            if ((b >> 5) == 0x6)
                extra = 1, c = b & 0x1F;
            else if ((b >> 4) == 0xE)
                extra = 2, c = b & 0x0F;
            else if ((b >> 3) == 0x1E)
                extra = 3, c = b & 0x07;
            else
                extra = 99;
        }
        // The whole sequence must fit in the string, so one cut off at the end is treated as
        // broken and no byte past the end is read.
        bool ok = extra != 99 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');  // a broken sequence shows as one replacement mark per byte
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// Lays the text out in one pass, going back to the last space when a word runs over. penX is
// measured from the start of each character's own line, and lines hold index ranges into the
// decoded text, not into the UTF-8 bytes. A maxWidth of zero or less turns wrapping off; empty
// text gives no lines and zero height.
TextLayout Font::Layout(std::string_view utf8, int px, float maxWidth, float lineSpacing) const {
    TextLayout out;
    out.text = DecodeUtf8(utf8);
    out.penX.assign(out.text.size(), 0.0f);
    out.ascent = Ascent(px);
    out.lineAdvance = LineHeight(px) * lineSpacing;
    const std::u32string& t = out.text;
    const bool wrap = maxWidth > 0.0f;
    if (t.empty()) return out;

    auto isSpace = [](char32_t c) { return c == U' ' || c == U'\t'; };
    // Width of [first, last) without trailing spaces.
    auto finish = [&](size_t first, size_t last) {
        size_t end = last;
        while (end > first && isSpace(t[end - 1])) --end;
        const float w = end > first ? out.penX[end - 1] + Advance(t[end - 1], px) : 0.0f;
        // The range keeps its trailing spaces while the width leaves them out, so they do not
        // shift centred or right-aligned text.
        out.lines.push_back({first, last, w});
        out.width = std::max(out.width, w);
    };

    size_t first = 0;
    size_t i = 0;
    float x = 0.0f;
    size_t breakAfter = std::u32string::npos;  // last space of the current line
    while (i < t.size()) {
        const char32_t c = t[i];
        if (c == U'\n') {
            // The newline belongs to no line's range. A text ending in one gets a last, empty line
            // from the finish() after the loop.
            finish(first, i);
            first = ++i;
            x = 0.0f;
            breakAfter = std::u32string::npos;
            continue;
        }
        // The first character of a line has no neighbour to kern with, even if the line was
        // wrapped.
        if (i > first) x += Kerning(t[i - 1], c, px);
        const float advance = Advance(c, px);
        // Spaces may run past the edge without wrapping. The test i > first lets every line take
        // at least one character; without it, a glyph wider than maxWidth would loop forever.
        if (wrap && !isSpace(c) && i > first && x + advance > maxWidth) {
            if (breakAfter != std::u32string::npos) {
                // The word is laid out again on the new line, overwriting its penX. With advances
                // of 10, no kerning and maxWidth 45, "aa bb" runs over at the second b (40 + 10),
                // ends the first line after the space with width 20, and restarts at the first b.
                finish(first, breakAfter + 1);
                first = i = breakAfter + 1;
            } else {
                // A word with no space before it on the line is split right before the character
                // that does not fit.
                finish(first, i);
                first = i;
            }
            x = 0.0f;
            breakAfter = std::u32string::npos;
            continue;
        }
        out.penX[i] = x;
        x += advance;
        if (isSpace(c)) breakAfter = i;
        ++i;
    }
    finish(first, t.size());
    const float lineHeight = LineHeight(px);
    // Spacing applies between lines only: three lines of height 20 at spacing 1.5 take 20 + 2 * 30
    // = 80.
    out.height =
        out.lines.empty() ? 0.0f : lineHeight + out.lineAdvance * static_cast<float>(out.lines.size() - 1);
    return out;
}

const Glyph& Font::GetGlyph(char32_t c, int px) {
    SizeCache& size = sizes_[px];
    auto it = size.glyphs.find(c);
    if (it != size.glyphs.end()) return it->second;
    Glyph g;
    // The result is cached even when Bake draws nothing, as for a space, so such characters are
    // not tried again each time.
    Bake(c, px, g);
    return size.glyphs.emplace(c, g).first->second;
}

// Glyph references and page pointers handed out earlier are dead after this. The caches must go
// with the pages, or they would name pages that no longer exist.
std::size_t Font::ReleaseGlyphs() {
    std::size_t bytes = 0;
    for (const auto& page : pages_) bytes += page->rgba.size();
    // The renderer lets go of a page's drawn copy once the page is gone.
    pages_.clear();
    sizes_.clear();
    penX_ = penY_ = rowHeight_ = 0;
    return bytes;
}

const UiTexture* Font::Page(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(index)].get()
                                                                 : nullptr;
}

bool Font::Bake(char32_t c, int px, Glyph& g) {
    const float scale = impl_->Scale(px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return false;  // nothing visible
    // One pixel on each side must fit too. A glyph that fails here would fit no page, so no new
    // one is started for it.
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    // Shelf packing with a pixel of space around each glyph so filtering never bleeds.
    if (pages_.empty() || penX_ + w + 1 > kPageSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    // Only the last page is ever filled; room left on earlier ones stays unused.
    if (pages_.empty() || penY_ + h + 1 > kPageSize) {
        auto page = std::make_unique<UiTexture>();
        page->width = page->height = kPageSize;
        page->rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        // Colour is white even where alpha is 0, so filtering at a glyph's edge does not mix in
        // black. Baking writes only the alpha.
        for (size_t p = 0; p < page->rgba.size(); p += 4)
            page->rgba[p] = page->rgba[p + 1] = page->rgba[p + 2] = 255;
        pages_.push_back(std::move(page));
        penX_ = penY_ = 1;
        rowHeight_ = 0;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeCodepointBitmap(&impl_->info, bitmap.data(), w, h, w, scale, scale, static_cast<int>(c));
    UiTexture& page = *pages_.back();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            page.rgba[(static_cast<size_t>(penY_ + y) * kPageSize + penX_ + x) * 4 + 3] =
                bitmap[static_cast<size_t>(y) * w + x];
    ++page.version;
    // The last two values are the bitmap's offset from the pen on the baseline, with y pointing
    // down, so y0 is negative for a glyph that rises above it.
    g = {static_cast<int>(pages_.size()) - 1, penX_, penY_, w, h, x0, y0};
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

}  // namespace bv
