#pragma once
/// Sprite: a picture for UI images, from a PNG file of the assets folder or drawn at load time.
///
/// Built-in sprites need no file: "White", "RoundedRect" (64 px, corner radius 16, sliced border 16),
/// "Circle" (128 px disc) and "Ring" (128 px, 6 px line). A settings asset makes others:
///   {"asset": "Sprite", "fields": {"shape": "RoundedRect", "size": 96, "radius": 30}}
///   {"asset": "Sprite", "fields": {"file": "sprites/coin.png", "border": {"left": 8, ...}}}
/// Image fields name a sprite by its asset or built-in name: "sprite": "Circle".
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/Asset.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiMesh.h"

namespace bv {

enum class SpriteShape { File, White, RoundedRect, Circle, Ring };

template <>
struct EnumNames<SpriteShape> {
    static constexpr std::pair<SpriteShape, const char*> values[] = {
        {SpriteShape::File, "File"},
        {SpriteShape::White, "White"},
        {SpriteShape::RoundedRect, "RoundedRect"},
        {SpriteShape::Circle, "Circle"},
        {SpriteShape::Ring, "Ring"}};
};

/// Edges in sprite pixels that a sliced image keeps unstretched.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    void Fields(FieldVisitor& f) { f("left", left)("bottom", bottom)("right", right)("top", top); }
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite : public Asset {
public:
    static constexpr int kMaxSize = 4096;

    /// PNG path relative to the assets folder (shape File).
    std::string file;
    SpriteShape shape = SpriteShape::File;
    /// Edge length in pixels of a drawn shape.
    int size = 64;
    /// Corner radius of a rounded rect, in pixels.
    float radius = 16.0f;
    /// Line width of a ring, in pixels.
    float thickness = 12.0f;
    /// Sliced edges; a rounded rect without one is sliced at its radius.
    SpriteBorder border;

    UiTexture texture;

    void Fields(FieldVisitor& f) override;
    bool OnLoaded(std::string& error) override;

    int width() const { return texture.width; }
    int height() const { return texture.height; }

    /// Fills the texture from the fields: draws the shape or reads the file.
    bool Build(std::string& error);
    /// A built-in sprite by name, made on first use; null for other names.
    static Sprite* Builtin(std::string_view name);
    /// A built-in or asset sprite by name; null (and an error line) when there is none.
    static Sprite* Find(const std::string& name);
    /// Reads a PNG (or other picture) file into a sprite texture.
    static bool LoadPicture(const std::string& path, UiTexture& out, std::string& error);
};

/// Sprite fields accept built-in names as well as asset names.
template <>
struct FieldCodec<Sprite*> {
    static bool Read(Sprite*& v, const Json& j, LoadContext& ctx);
    static void Write(Sprite* const& v, Json& j) {
        if (v)
            j = v->name();
        else
            j = nullptr;
    }
    static void Copy(Sprite*& d, Sprite* const& s, CloneContext&) { d = s; }
};

}  // namespace bv
