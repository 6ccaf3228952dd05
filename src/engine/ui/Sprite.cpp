/*
 * Produces the RGBA texture behind a sprite: decoded from a file, filled with white, or drawn as
 * an alpha shape from a distance function. Build picks the source by shape; OnLoaded runs it for
 * loaded assets, and Builtin runs it for the named shapes and hands the result to the resource
 * cache. Find and the field codec both try built-in names before asset names, but Find logs a
 * failure while the codec reports it to the load context.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/AssetFiles.h"
#include "engine/net/ImageDecode.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"

namespace bv {

BV_REGISTER_ASSET(Sprite);

namespace {

/// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is d.
std::uint8_t Coverage(float d) {
    // A ramp one pixel wide centred on the edge: d of -0.5 or less gives 255, 0 gives 128, and 0.5
    // or more gives 0.
    return static_cast<std::uint8_t>(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f));
}

// Folds the point into one quadrant and measures from the centre of the corner arc. With half 32
// and radius 16, the point (31.5, 0.5) gives 15.5 - 16 = -0.5, fully covered, while (31.5, 31.5)
// gives about 21.9 - 16 = 5.9, outside. The min term counts only when both q values are negative.
float RoundedRectDistance(float px, float py, float half, float radius) {
    const float qx = std::abs(px) - (half - radius);
    const float qy = std::abs(py) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

/// White everywhere so filtering at the edges never darkens; the shape lives in alpha.
void Draw(UiTexture& t, int size, float (*distance)(float, float, float, float, float), float a, float b) {
    t.width = t.height = size;
    t.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, which keeps the shape symmetric: size 4 gives -1.5, -0.5,
            // 0.5 and 1.5.
            const float px = static_cast<float>(x) + 0.5f - half;
            const float py = static_cast<float>(y) + 0.5f - half;
            t.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = Coverage(distance(px, py, half, a, b));
        }
    ++t.version;
}

// Judges the text alone: "sprites/coin.png" passes, while "a/../b.png" fails even though it would
// resolve to a place inside the folder.
bool SafeAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

void Sprite::Fields(FieldVisitor& f) {
    f("file", file)("shape", shape)("size", size)("radius", radius)("thickness", thickness)("border", border);
}

bool Sprite::OnLoaded(std::string& error) { return Build(error); }

bool Sprite::Build(std::string& error) {
    // File sprites skip this test because their size comes from the picture. The minimum of 2 also
    // keeps half at 1 or more, which the ring's clamp to 1..half relies on.
    if (shape != SpriteShape::File && (size < 2 || size > kMaxSize)) {
        error = "sprite size " + std::to_string(size) + " is outside 2.." + std::to_string(kMaxSize);
        return false;
    }
    const float half = static_cast<float>(size) * 0.5f;
    switch (shape) {
        case SpriteShape::File:
            if (!SafeAssetPath(file)) {
                error = "sprite file \"" + file + "\" is not a path inside the assets folder";
                return false;
            }
            return LoadPicture(Resources::AssetRoot() + "/" + file, texture, error);
        case SpriteShape::White:
            texture.width = texture.height = size;
            texture.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
            ++texture.version;
            return true;
        case SpriteShape::RoundedRect: {
            const float r = std::clamp(radius, 0.0f, half);
            Draw(
                texture, size,
                [](float x, float y, float h, float rr, float) { return RoundedRectDistance(x, y, h, rr); },
                r, 0.0f);
            // Slicing at the radius keeps the corners from stretching; a border that is already
            // set stays as it is.
            if (border.empty()) border = {r, r, r, r};
            return true;
        }
        case SpriteShape::Circle:
            // The radius stops one pixel short of the texture's edge to leave room for the soft
            // rim: size 128 gives 63.
            Draw(
                texture, size,
                [](float x, float y, float h, float, float) { return std::hypot(x, y) - (h - 1.0f); }, 0.0f,
                0.0f);
            return true;
        case SpriteShape::Ring:
            Draw(
                texture, size,
                [](float x, float y, float h, float th, float) {
                    // The centre line of the ring. With h = 64 and th = 6 it is 60, so the line
                    // runs from 57 to 63.
                    const float mid = h - 1.0f - th * 0.5f;
                    return std::abs(std::hypot(x, y) - mid) - th * 0.5f;
                },
                std::clamp(thickness, 1.0f, half), 0.0f);
            return true;
    }
    return false;
}

bool Sprite::LoadPicture(const std::string& path, UiTexture& out, std::string& error) {
    std::string bytes, why;
    if (!AssetFiles::Read(path, bytes, why)) {
        error = "cannot read " + path;
        return false;
    }
    WebImage image;
    // The output is written only after decoding succeeds, so a failed load leaves the earlier
    // picture in place.
    if (!DecodeImage(bytes, ImageLimits{kMaxSize, kMaxSize}, image, error)) {
        error = path + ": " + error;
        return false;
    }
    out.width = image.width;
    out.height = image.height;
    out.rgba = std::move(image.rgba);
    ++out.version;
    return true;
}

Sprite* Sprite::Builtin(std::string_view name) {
    struct BuiltinShape {
        const char* name;
        SpriteShape shape;
        int size;
    };
    static constexpr BuiltinShape kBuiltins[] = {{"White", SpriteShape::White, 4},
                                                 {"RoundedRect", SpriteShape::RoundedRect, 64},
                                                 {"Circle", SpriteShape::Circle, 128},
                                                 {"Ring", SpriteShape::Ring, 128}};
    const auto it = std::find_if(std::begin(kBuiltins), std::end(kBuiltins),
                                 [&](const BuiltinShape& s) { return name == s.name; });
    if (it == std::end(kBuiltins)) return nullptr;
    // Built-ins live in the resource cache under their own name, so each is drawn once per engine.
    const std::string key = it->name;
    std::string ignored;
    if (auto* s = dynamic_cast<Sprite*>(Resources::LoadAsset(key, ignored))) return s;
    auto sprite = std::make_unique<Sprite>();
    sprite->shape = it->shape;
    sprite->size = it->size;
    sprite->thickness = 6.0f;
    std::string error;
    // The error can be ignored: each table entry is a drawn shape with a size within 2..kMaxSize.
    sprite->Build(error);
    return static_cast<Sprite*>(Resources::Add(key, std::move(sprite)));
}

Sprite* Sprite::Find(const std::string& name) {
    if (Sprite* s = Builtin(name)) return s;
    std::string error;
    Asset* a = Resources::LoadAsset(name, error);
    // The cast gives null both for a missing asset and for one of another type; an empty error is
    // taken to mean the second.
    auto* s = dynamic_cast<Sprite*>(a);
    if (!s)
        Log::Error("UI: no sprite \"{}\"{}", name,
                   error.empty() ? std::string(" (not a Sprite asset)") : ": " + error);
    return s;
}

bool FieldCodec<Sprite*>::Read(Sprite*& v, const Json& j, LoadContext& ctx) {
    // Cleared first, so a failed read leaves null rather than the previous sprite.
    v = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) return ReadFailed(ctx, "a sprite name", j);
    const std::string name = j.get<std::string>();
    if ((v = Sprite::Builtin(name))) return true;
    std::string error;
    v = dynamic_cast<Sprite*>(Resources::LoadAsset(name, error));
    if (!v) {
        ctx.Fail("missing sprite \"" + name + "\"" + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    return true;
}

}  // namespace bv
