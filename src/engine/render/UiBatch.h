#pragma once
/// UiBatch: textured, tinted 2D quads in screen pixels for the overlay passes (UI, test-ad screens).
/// Quads queue up and go to the GPU in as few draws as the clip changes allow: smooth pictures up to
/// kAtlasPieceMax on a side share one atlas texture, so a change of picture does not end a draw.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace bv {

class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // ---- textures: usable at once, headless too (the pixels are kept and uploaded at first use)
    /// RGBA8 pixels, rows top to bottom. Returns a name above 0, or 0 for empty or short pixel data.
    /// `smooth` filters linearly (pictures, glyphs); off keeps hard pixel edges.
    int CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth = true);
    /// Replaces a texture's pixels (and size); false for an unknown name or bad data.
    bool UpdateTexture(int texture, int width, int height, const std::uint8_t* rgba);
    void DestroyTexture(int texture);
    /// A PNG under the asset folder ("sprites/Coin.png"), decoded once and kept by path; 0 (logged
    /// once) when it cannot be read or decoded.
    int LoadTexture(const std::string& assetPath);
    /// Pixel size of a texture; zero for an unknown name.
    Vector2 TextureSize(int texture) const;

    // ---- drawing: only while an overlay pass runs; calls outside one are dropped
    /// Axis-aligned quad from min (bottom-left, pixels, origin at the screen's bottom-left) to max.
    /// Texture coordinates follow the image: (0, 0) its top-left corner, (1, 1) its bottom-right.
    /// Texture 0 (or an unknown one) draws the plain tint.
    void DrawQuad(Vector2 min, Vector2 max, const Color& tint, int texture = 0, Vector2 uvMin = {0.0f, 0.0f},
                  Vector2 uvMax = {1.0f, 1.0f});
    /// Any four corners, counter-clockwise from the bottom-left (rotated or skewed pictures), each with
    /// its texture coordinate.
    void DrawQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, const Color& tint,
                  int texture = 0);
    /// Later quads show only inside this pixel rectangle (masks); ClearClip ends it.
    void SetClip(Vector2 min, Vector2 max);
    void ClearClip();
    /// Draws what is queued now; the renderer also flushes after every overlay pass.
    void Flush();

    /// Quads drawn since the renderer's last frame began.
    int quadsDrawn() const { return quadsDrawn_; }
    /// Draw calls those quads took.
    int drawCalls() const { return drawCalls_; }

    /// Texels on a side of the atlas that smooth pictures share.
    static constexpr int kAtlasSize = 2048;
    /// Larger pictures keep a texture of their own.
    static constexpr int kAtlasPieceMax = 1024;

    // ---- the renderer's side
    /// Starts accepting quads for a screen of that size (a GL context is current).
    void Begin(int width, int height);
    /// Flushes and stops accepting quads.
    void End();
    /// Starts a frame's counts.
    void ResetStats() { quadsDrawn_ = drawCalls_ = 0; }
    /// Frees GL objects while their context is current; forgets them when it is not.
    void ReleaseGraphics();

private:
    struct Gpu;
    struct TextureData {
        int width = 0;
        int height = 0;
        bool smooth = true;
        std::vector<std::uint8_t> rgba;
        unsigned glName = 0;         // its own GL texture, made only when drawn outside the atlas
        bool dirty = true;           // pixels changed since the own texture's upload
        bool placed = false;         // has a place in the atlas
        bool atlasDirty = true;      // pixels changed since the atlas copy
        int atlasX = 0, atlasY = 0;  // top-left of the picture inside its one-texel border
    };
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Command {
        int texture;
        bool clipped;
        std::array<int, 4> clip;  // x, y, width, height in pixels
        int first;                // vertex index
        int count;
    };

    bool EnsureGraphics();
    unsigned Bind(int texture);
    void ForgetUploads();
    bool AtlasFits(const TextureData& t) const;
    bool Place(TextureData& t);
    void Repack();
    void UploadToAtlas(TextureData& t);
    /// The GL texture a command draws from; remaps its texture coordinates when that is the atlas.
    unsigned Resolve(const Command& c);
    void Push(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, const Color& tint,
              int texture);

    std::unique_ptr<Gpu> gpu_;
    bool graphicsFailed_ = false;
    std::vector<std::unique_ptr<TextureData>> textures_;  // name - 1; null where destroyed
    std::map<std::string, int, std::less<>> loaded_;      // asset path -> name (0: failed)
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    bool drawing_ = false;
    int width_ = 0;
    int height_ = 0;
    bool clipped_ = false;
    std::array<int, 4> clip_{};
    int quadsDrawn_ = 0;
    int drawCalls_ = 0;
};

}  // namespace bv
