// What the graphics draw and measure: filled images, sliders, text lines, sprites, UI from files.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

#include "UiTestSupport.h"
#include "engine/core/Message.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

/// Counts the named message a button's file call sends.
struct UiTestClickSink : bv::Behaviour {
    int calls = 0;
    std::string last;
    // Ties the name in a file's "method" entry to the member function; the JSON below finds
    // Pressed through it.
    static void Messages(bv::MessageTable<UiTestClickSink>& m) { m.on("Pressed", &UiTestClickSink::Pressed); }
    void Pressed(const std::string& arg) {
        ++calls;
        last = arg;
    }
};
// Lets a scene file create the component by its type name, as the Sink object does below.
BV_REGISTER_COMPONENT(UiTestClickSink);

class UiGraphicsTest : public uitest::UiTest {};

TEST_F(UiGraphicsTest, FilledImageShowsTheFilledPartFromItsOrigin) {
    bv::Canvas* canvas = MakeCanvas("Canvas");
    bv::Image* bar = MakeImage("Bar", canvas->gameObject(), 100, 10, 200, 20);
    bar->type = bv::ImageType::Filled;
    struct Case {
        bv::OriginHorizontal origin;
        float amount;
        int quads;
        float x0, x1, u0, u1;
    };
    // The bar spans x 100 to 300. A quarter from the left ends at 100 + 0.25 * 200 = 150 with u
    // from 0 to 0.25; from the right it starts at 250 with u from 0.75. The picture is thus cut
    // off, not squeezed into the smaller quad.
    const Case cases[] = {
        {bv::OriginHorizontal::Left, 0.25f, 1, 100, 150, 0, 0.25f},
        {bv::OriginHorizontal::Left, 1.0f, 1, 100, 300, 0, 1},
        {bv::OriginHorizontal::Left, 1.5f, 1, 100, 300, 0, 1},  // beyond full: full
        {bv::OriginHorizontal::Left, 0.0f, 0, 0, 0, 0, 0},      // empty: nothing drawn
        {bv::OriginHorizontal::Left, -1.0f, 0, 0, 0, 0, 0},
        {bv::OriginHorizontal::Right, 0.25f, 1, 250, 300, 0.75f, 1},
    };
    for (const Case& c : cases) {
        bar->fillOrigin = c.origin;
        bar->fillAmount = c.amount;
        // A new mesh for each case, so the quad count is that of one Populate call.
        bv::UiMesh mesh;
        bar->Populate(mesh, bar->placement());
        SCOPED_TRACE(std::string(bv::EnumName(c.origin)) + " " + std::to_string(c.amount));
        ASSERT_EQ(mesh.quadCount(), c.quads);
        // With nothing drawn there are no vertices to index below.
        if (!c.quads) continue;
        // Vertices 0 and 2 are opposite corners, which gives the left and right edges of the quad.
        EXPECT_FLOAT_EQ(mesh.vertices[0].x, c.x0);
        EXPECT_FLOAT_EQ(mesh.vertices[2].x, c.x1);
        EXPECT_FLOAT_EQ(mesh.vertices[0].u, c.u0);
        EXPECT_FLOAT_EQ(mesh.vertices[2].u, c.u1);
    }
    // Writing the field directly keeps an out-of-range amount, which Populate then limits while
    // drawing; the setter limits the stored value itself.
    bar->SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

TEST_F(UiGraphicsTest, SliderKeepsItsValueInRangeAndMovesItsFill) {
    bv::Canvas* canvas = MakeCanvas("Canvas");
    bv::Image* back = MakeImage("Slider", canvas->gameObject(), 100, 100, 200, 20);
    // Starts with no size: the slider makes the fill visible by moving its right anchor.
    bv::RectTransform* fill = MakeRect("Fill", back->gameObject(), 0, 0, 0, 0);
    fill->gameObject()->AddComponent<bv::Image>();
    auto* slider = back->gameObject()->AddComponent<bv::Slider>();
    slider->fillRect = fill;
    slider->minValue = 10;
    slider->maxValue = 20;
    std::vector<float> changes;
    slider->onValueChanged.AddListener(this, [&](float v) { changes.push_back(v); });

    struct Case {
        float set;
        bool whole;
        float want;
    };
    // Each case ends on a value different from the one before, so each fires the listener. 12.6
    // with whole numbers becomes 13, which puts the fill's anchor at (13 - 10) / 10 = 0.3. A NaN
    // falls back to the minimum instead of being stored.
    for (const Case& c : {Case{15, false, 15}, Case{25, false, 20}, Case{-3, false, 10},
                          Case{12.6f, true, 13}, Case{std::numeric_limits<float>::quiet_NaN(), false, 10}}) {
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value, c.want) << c.set;
        EXPECT_FLOAT_EQ(fill->anchorMax.x, (c.want - 10) / 10) << c.set;
    }
    // Listeners receive the limited and rounded value, not the one passed in.
    EXPECT_EQ(changes, (std::vector<float>{15, 20, 10, 13, 10}));
    slider->SetValue(10);  // unchanged: no call
    EXPECT_EQ(changes.size(), 5u);

    // Pressing a quarter along sets a quarter of the range.
    slider->wholeNumbers = false;
    // The slider spans x 100 to 300, so 150 is (150 - 100) / 200 = 0.25 along: 10 + 0.25 * 10 =
    // 12.5. Whole numbers must be off for that half to survive.
    ui->ClickAt({150, 110});
    EXPECT_FLOAT_EQ(slider->value, 12.5f);
    slider->interactable = false;
    // Would give 17.5 if the slider still reacted.
    ui->ClickAt({250, 110});
    EXPECT_FLOAT_EQ(slider->value, 12.5f);
    // The listener refers to the local vector, so it must not outlive this body.
    slider->onValueChanged.RemoveListener(this);
}

TEST_F(UiGraphicsTest, TextMeasuresAndWrapsAtWordsThenLetters) {
    std::string error;
    auto font = bv::Font::Load("DejaVuSans", error);
    ASSERT_TRUE(font) << error;
    const int px = 20;
    // The expected width is built from the font's own metrics, with the kerning counted once,
    // between the two letters.
    const float ab = font->Advance(U'A', px) + font->Kerning(U'A', U'B', px) + font->Advance(U'B', px);

    // A maximum width of 0 means no limit.
    EXPECT_NEAR(font->Layout("AB", px, 0).width, ab, 1e-3f);
    EXPECT_NEAR(font->Layout("AB   ", px, 0).width, ab, 1e-3f);  // trailing spaces do not count
    EXPECT_EQ(font->Layout("", px, 0).height, 0.0f);

    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::u32string> lines;
    };
    // Limits are derived from measured words, so the cases hold without fixed pixel widths.
    const float word = font->Layout("one", px, 0).width;
    const float three = font->Layout("three", px, 0).width;
    // Breaks at words keep the space at the end of the line, as in "one ", though it does not
    // count towards the width. With room for "three" plus one pixel, "one two" does not fit and is
    // split.
    const Case cases[] = {
        {"one two three", 0, {U"one two three"}},
        {"one\ntwo", 0, {U"one", U"two"}},
        {"one two three", three + 1, {U"one ", U"two ", U"three"}},
        {"one two", 1000, {U"one two"}},
        {"onetwothree", word + 0.5f, {U"one", U"two", U"thr", U"ee"}},  // a word wider than the line
    };
    for (const Case& c : cases) {
        const bv::TextLayout l = font->Layout(c.text, px, c.maxWidth);
        std::vector<std::u32string> got;
        // A line is a range of code points in the layout's text, with last one past the end.
        for (const auto& line : l.lines) got.push_back(l.text.substr(line.first, line.last - line.first));
        if (std::string(c.text) == "onetwothree") {  // letter widths differ; only the first break is exact
            ASSERT_GE(got.size(), 2u) << c.text;
            EXPECT_EQ(got[0], U"one");
            continue;
        }
        EXPECT_EQ(got, c.lines) << c.text;
        // Unlimited cases get a huge bound, so one check serves them all.
        for (const auto& line : l.lines) EXPECT_LE(line.width, c.maxWidth > 0 ? c.maxWidth : 1e9f) << c.text;
        EXPECT_NEAR(l.height, font->LineHeight(px) * static_cast<float>(c.lines.size()), 1e-3f) << c.text;
    }
    // Sequences of one, two and three bytes each decode to one code point. The byte 0xFF is never
    // valid in UTF-8 and becomes the replacement character instead of ending the text.
    EXPECT_EQ(bv::Font::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xFF"), U"a\u00E9\u20AC\uFFFD");
    EXPECT_FALSE(bv::Font::Load("../../etc/passwd", error));

    // A Text on a canvas twice the reference size lays out at twice the pixels and draws its glyphs.
    bv::Canvas* canvas = MakeCanvas("Canvas");
    canvas->uiScaleMode = bv::ScaleMode::ScaleWithScreenSize;
    // 800 / 400 and 600 / 300 are both 2, so the scale is 2 whether width or height is matched.
    canvas->referenceResolution = {400, 300};
    auto* text =
        MakeRect("Label", canvas->gameObject(), 0, 0, 300, 100)->gameObject()->AddComponent<bv::Text>();
    text->fontSize = 10;
    text->text = "A B";
    // Size 10 is laid out at 20 pixels and the width divided by the scale, which gives canvas
    // units again.
    EXPECT_NEAR(text->preferredWidth(), font->Layout("A B", 20, 0).width / 2.0f, 1e-3f);
    bv::UiMesh mesh;
    text->Populate(mesh, text->placement());
    EXPECT_EQ(mesh.quadCount(), 2);  // the space draws nothing
    text->horizontalOverflow = bv::HorizontalWrapMode::Overflow;
    // 200 wide letters are far more than the 300 units of the rectangle, so only the overflow mode
    // can keep them on one line.
    text->text = std::string(200, 'W');
    EXPECT_EQ(text->lineCount(), 1);
    text->horizontalOverflow = bv::HorizontalWrapMode::Wrap;
    EXPECT_GT(text->lineCount(), 1);
}

TEST_F(UiGraphicsTest, SpritesFromShapesAndPictures) {
    bv::Sprite* circle = bv::Sprite::Builtin("Circle");
    ASSERT_NE(circle, nullptr);
    // The same pointer comes back, so the shape is shared between its users.
    EXPECT_EQ(circle, bv::Sprite::Find("Circle"));  // drawn once
    const auto alpha = [](const bv::Sprite* s, int x, int y) {
        // Four bytes a pixel, row after row, with alpha as the fourth.
        return s->texture.rgba[(y * s->width() + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(circle, 64, 64), 255);
    EXPECT_EQ(alpha(circle, 0, 0), 0);
    bv::Sprite* rounded = bv::Sprite::Builtin("RoundedRect");
    EXPECT_EQ(rounded->border.left, 16.0f);  // sliced at its corner radius
    EXPECT_EQ(alpha(rounded, 0, 0), 0);
    // x = 32 is past the 16-pixel corner, so the top row is opaque there.
    EXPECT_EQ(alpha(rounded, 32, 0), 255);

    const std::string dir = ::testing::TempDir() + "bv_ui_sprite";
    // stb does not create directories, so this one must exist before the picture is written.
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/dot.png";
    // Two pixels side by side, the second half transparent; its alpha is byte 1 * 4 + 3 = 7, which
    // is checked below.
    const unsigned char pixels[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
    // The last argument is the length of a row in bytes: 2 pixels * 4.
    ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 1, 4, pixels, 8));
    bv::UiTexture tex;
    std::string error;
    ASSERT_TRUE(bv::Sprite::LoadPicture(png, tex, error)) << error;
    EXPECT_EQ(tex.width, 2);
    EXPECT_EQ(tex.rgba[7], 128);
    EXPECT_FALSE(bv::Sprite::LoadPicture(dir + "/missing.png", tex, error));

    bv::Sprite escape;
    escape.file = "../../secret.png";
    EXPECT_FALSE(escape.Build(error));
    EXPECT_NE(error.find("not a path inside"), std::string::npos);
}

TEST_F(UiGraphicsTest, UiDeclaredInAFileLoadsAndClicksThroughNamedMessages) {
    // The button names its target by the "id" of Sink, not by its object name.
    const bv::Json objects = bv::Json::parse(R"([
      {"name": "Sink", "id": "sink", "components": [{"type": "UiTestClickSink"}]},
      {"name": "Hud", "components": [
          {"type": "RectTransform"},
          {"type": "Canvas", "sortingOrder": 3, "uiScaleMode": "ScaleWithScreenSize",
           "referenceResolution": [400, 300], "matchWidthOrHeight": 1}],
       "children": [
         {"name": "Play", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
             "anchoredPosition": [-10, 10], "sizeDelta": [50, 40]},
            {"type": "Image", "sprite": "RoundedRect", "imageType": "Sliced", "color": [0, 0, 0, 0.5]},
            {"type": "Button", "onClick": [{"target": "sink", "method": "Pressed", "argument": "play"}]}],
          "children": [
            {"name": "Caption", "components": [
               {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               {"type": "Text", "text": "PLAY", "fontSize": 12, "fontStyle": "Bold", "alignment": "MiddleCenter",
                "raycastTarget": false}]}]}]}
    ])");
    std::string error;
    std::vector<bv::SceneObject*> roots;
    // Later lines look objects up in the loaded scene, so a failed load has to end the test here.
    ASSERT_TRUE(bv::SceneLoader::LoadObjects(objects, engine->activeScene(), "ui.json", error, &roots))
        << error;
    Frames(1);
    bv::SceneObject* play = bv::SceneObject::Find("Hud/Play");
    ASSERT_NE(play, nullptr);
    const bv::Rect r = play->GetComponent<bv::RectTransform>()->screenRect();
    // Play hangs 10 units inside the right edge, which is 20 pixels at scale 2, so its right edge
    // is at 780; its 50 units of width become 100 pixels.
    EXPECT_NEAR(r.xMax(), 800 - 20, 1e-3f);  // the 400x300 layout at twice the size
    EXPECT_NEAR(r.width, 100, 1e-3f);
    // Caption is no raycast target and has no handler, yet the click counts as reaching it: it
    // lands on Play, whose button sends the message.
    EXPECT_TRUE(ui->ClickObject(bv::SceneObject::Find("Hud/Play/Caption")));
    auto* sink = bv::SceneObject::Find("Sink")->GetComponent<UiTestClickSink>();
    EXPECT_EQ(sink->calls, 1);
    EXPECT_EQ(sink->last, "play");
    bv::UiMesh mesh;
    ui->BuildMesh(mesh);
    EXPECT_EQ(mesh.quadCount(), 9 + 4);  // nine slices and four letters

    const bv::Json bad =
        bv::Json::parse(R"([{"name": "X", "components": [{"type": "Image", "sprite": "Nope"}]}])");
    // An unknown sprite name fails the load, and the error has to mention the sprite so that the
    // file's writer can find it.
    EXPECT_FALSE(bv::SceneLoader::LoadObjects(bad, engine->activeScene(), "bad.json", error));
    EXPECT_NE(error.find("sprite"), std::string::npos) << error;
}

}  // namespace
