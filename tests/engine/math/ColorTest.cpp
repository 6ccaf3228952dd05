/*
 * Checks colour parsing and formatting, byte conversion, HSV conversion and gradient evaluation
 * against values worked out by hand. Most tests walk a table of inputs and compare through Near,
 * which allows for float rounding. Nothing is shared between the tests, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Gradient.h"

namespace bv {
namespace {

using bv::testing::Near;

TEST(MathColor, ParsesHtmlStrings) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Short forms double each digit: the 8 in "#F80" becomes 0x88, or 136 of 255. Without alpha
    // digits the colour is opaque.
    const Case cases[] = {
        {"#FF0000", true, Color::red()},
        {"#00ff0080", true, Color(0, 1, 0, 128 / 255.0f)},
        {"#F80", true, Color(1, 0x88 / 255.0f, 0)},
        {"#F80C", true, Color(1, 0x88 / 255.0f, 0, 0xCC / 255.0f)},
        {"#000000", true, Color::black()},
        {"red", true, Color::red()},
        {"#GG0000", false, {}},
        {"FF0000", false, {}},
        {"#12345", false, {}},
        {"#", false, {}},
        {"", false, {}},
        {"#FF0000 ", false, {}},
    };
    for (const Case& c : cases) {
        // Magenta is not an expected result of any row, so finding it afterwards proves that a
        // failed parse left the output untouched.
        Color out = Color::magenta();
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        EXPECT_TRUE(Near(out, c.ok ? c.color : Color::magenta())) << c.text;
    }
    // 0.5 * 255 is 127.5 and rounds up to 128, hex 80.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 1, 0)), "0000FF00");
    EXPECT_FALSE(ColorUtility::Parse("nope").has_value());
}

TEST(MathColor, LerpClampsAndBytesRound) {
    EXPECT_TRUE(Near(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1)));
    EXPECT_TRUE(Near(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white()));
    EXPECT_TRUE(Near(Color::Lerp(Color::clear(), Color::red(), 0.5f), Color(0.5f, 0, 0, 0.5f)));
    // Channels outside 0 to 1 are clamped before conversion: 1.5 gives 255 and -1 gives 0.
    Color32 c(Color(1.5f, 0.5f, -1, 1));
    EXPECT_EQ(c, Color32(255, 128, 0, 255));
    EXPECT_TRUE(Near(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1)));
}

TEST(MathColor, HsvRoundTrip) {
    // Gray has no saturation, so its hue carries no information; the trip back must still work.
    const Color colors[] = {Color::red(), Color(0.2f, 0.6f, 0.4f), Color(0.9f, 0.1f, 0.7f), Color::gray()};
    for (const Color& c : colors) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), c)) << c;
    }
}

TEST(MathColor, GradientBlendsColourAndAlphaSeparately) {
    // Keys given out of order on purpose.
    Gradient g({{Color::blue(), 1.0f}, {Color::red(), 0.0f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    struct Case {
        float t;
        Color expected;
    };
    // At 0.25 the colour is three quarters red and one quarter blue, while alpha falls from 1 to
    // 0.75 on its own keys. Times outside the keys take the nearest end.
    const Case cases[] = {
        {0.0f, Color(1, 0, 0, 1)}, {0.25f, Color(0.75f, 0, 0.25f, 0.75f)},
        {1.0f, Color(0, 0, 1, 0)}, {-1.0f, Color(1, 0, 0, 1)},
        {2.0f, Color(0, 0, 1, 0)},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(g.Evaluate(c.t), c.expected)) << c.t;

    // With no alpha keys the result is opaque. 0.4 lies halfway between the keys at 0.2 and 0.6,
    // hence mid gray.
    Gradient three({{Color::black(), 0.2f}, {Color::white(), 0.6f}, {Color::red(), 1.0f}}, {});
    EXPECT_TRUE(Near(three.Evaluate(0.4f), Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(Near(three.Evaluate(0.8f), Color(1, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(Near(three.Evaluate(0.1f), Color::black()));

    three.mode = GradientMode::Fixed;
    // Fixed mode takes the colour of the next key, so 0.4 gives the white at 0.6, not the black at
    // 0.2.
    EXPECT_TRUE(Near(three.Evaluate(0.4f), Color::white()));
    EXPECT_TRUE(Near(Gradient().Evaluate(0.5f), Color::white()));
}

}  // namespace
}  // namespace bv
