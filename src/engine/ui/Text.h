#pragma once
/// Text: a label in a DejaVu font. fontSize is in UI units (the canvas scale turns it into pixels and
/// glyphs are baked at that pixel size, so text stays sharp). Wraps at the rectangle's width unless
/// horizontalOverflow is Overflow; lines below the rectangle are dropped unless verticalOverflow is
/// Overflow (the first line always shows).
/// In files: {"type": "Text", "text": "PUNCH", "fontSize": 28, "fontStyle": "Bold",
///            "alignment": "MiddleCenter", "color": [1, 1, 1, 1]}
#include <string>
#include <utility>

#include "engine/scene/Fields.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace bv {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

template <>
struct EnumNames<FontStyle> {
    static constexpr std::pair<FontStyle, const char*> values[] = {
        {FontStyle::Normal, "Normal"},
        {FontStyle::Bold, "Bold"},
        {FontStyle::Italic, "Italic"},
        {FontStyle::BoldAndItalic, "BoldAndItalic"}};
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr std::pair<HorizontalWrapMode, const char*> values[] = {
        {HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"}};
};
template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr std::pair<VerticalWrapMode, const char*> values[] = {
        {VerticalWrapMode::Truncate, "Truncate"}, {VerticalWrapMode::Overflow, "Overflow"}};
};

class Text : public Graphic {
public:
    std::string text;
    /// Family file name; the style picks its "-Bold", "-Oblique" or "-BoldOblique" face.
    std::string font = "DejaVuSans";
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    void Fields(FieldVisitor& f) override;
    void Populate(UiMesh& mesh, const RectPlacement& placement) override;

    /// The face for font and fontStyle (falls back to the plain face), or null when none loads.
    Font* resolvedFont() const;
    /// Lines as drawn at this placement, in pixels.
    TextLayout LayoutFor(const RectPlacement& placement) const;
    /// Width of the text on one line per '\n', in UI units.
    float preferredWidth() const;
    /// Height of the text wrapped at the current rectangle's width, in UI units.
    float preferredHeight() const;
    /// Lines at the current rectangle.
    int lineCount() const { return static_cast<int>(LayoutFor(placement()).lines.size()); }

private:
    int PixelSize(const RectPlacement& p) const;
};

}  // namespace bv
