#pragma once
/// Font: a TrueType face of the DejaVu family, its metrics, and glyph atlases baked on demand at each
/// pixel size used. Text measures and wraps with it headless; drawing bakes the glyphs. Names are file
/// names without ".ttf": "DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", read from the assets' fonts/
/// (the build bundles them) and else from the system's kFontDir.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace bv {

/// One glyph of one pixel size: where its bitmap lies in an atlas page and how it sits on the pen.
struct Glyph {
    int page = -1;  ///< -1: nothing to draw (a space)
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  ///< bitmap corner from the pen on the baseline, y down
};

/// A line of laid-out text: codepoints [first, last) and their pen positions.
struct TextLine {
    std::size_t first = 0;
    std::size_t last = 0;
    float width = 0.0f;
};

/// Text broken into lines at one pixel size; positions in pixels from the line's left edge.
struct TextLayout {
    std::u32string text;
    std::vector<float> penX;  ///< per codepoint
    std::vector<TextLine> lines;
    float width = 0.0f;   ///< widest line
    float height = 0.0f;  ///< all lines
    float ascent = 0.0f;
    float lineAdvance = 0.0f;  ///< baseline to baseline
};

class Font {
public:
    static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
    static constexpr int kPageSize = 512;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Loads <assets>/fonts/<name>.ttf, else kFontDir/<name>.ttf; null with a reason for unknown or
    /// unsafe names and bad files.
    static std::unique_ptr<Font> Load(const std::string& name, std::string& error);

    const std::string& name() const { return name_; }
    /// The file the face was read from.
    const std::string& path() const { return path_; }
    float Ascent(int pixelSize) const;
    float Descent(int pixelSize) const;  ///< negative, below the baseline
    float LineHeight(int pixelSize) const;
    float Advance(char32_t c, int pixelSize) const;
    float Kerning(char32_t a, char32_t b, int pixelSize) const;

    /// Breaks text into lines: at '\n', and with maxWidth > 0 before a word that would pass it (a word
    /// longer than a line is broken between letters). Trailing spaces do not count into a line's width.
    TextLayout Layout(std::string_view utf8, int pixelSize, float maxWidth, float lineSpacing = 1.0f) const;

    /// The glyph at that size, baked into an atlas page on first use.
    const Glyph& GetGlyph(char32_t c, int pixelSize);
    /// Forgets every baked glyph and its pages (low memory); text bakes what it draws again. Bytes freed.
    std::size_t ReleaseGlyphs();
    const UiTexture* Page(int index) const;

    static std::u32string DecodeUtf8(std::string_view s);

private:
    struct Impl;
    struct SizeCache {
        std::map<char32_t, Glyph> glyphs;
    };
    Font();
    bool Bake(char32_t c, int pixelSize, Glyph& g);

    std::string name_;
    std::string path_;
    std::unique_ptr<Impl> impl_;
    std::map<int, SizeCache> sizes_;
    std::vector<std::unique_ptr<UiTexture>> pages_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;  // shelf packing in the last page
};

}  // namespace bv
