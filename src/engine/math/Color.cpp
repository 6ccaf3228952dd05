/*
 * Formats colours as text and converts between RGB and HSV, with hue as a fraction of a full turn.
 */
#include "engine/math/Color.h"

#include <fmt/format.h>

#include <ostream>

namespace bv {

std::string Color::ToString() const {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Rounding in Repeat can give exactly 1, so h can reach 6; the modulo sends that back to
    // sector 0, red.
    int sector = static_cast<int>(h) % 6;
    float f = h - std::floor(h);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float mx = Mathf::Max({c.r, c.g, c.b});
    float mn = Mathf::Min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    // Greys have no hue; returning here also avoids dividing by zero.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (mx == c.r) {
        h = (c.g - c.b) / d;
    } else if (mx == c.g) {
        h = 2.0f + (c.b - c.r) / d;
    } else {
        h = 4.0f + (c.r - c.g) / d;
    }
    // Hues between magenta and red come out negative: magenta gives -1, which wraps from -1/6 to
    // 5/6.
    h = Mathf::Repeat(h / 6.0f, 1.0f);
}

std::ostream& operator<<(std::ostream& os, const Color& c) { return os << c.ToString(); }

}  // namespace bv
