/*
 * Queues tinted, textured quads on the CPU and draws them with OpenGL in few calls. Pictures are
 * kept as RGBA bytes under integer names, so they can be made before a GL context exists and
 * uploaded again into a new one. Between Begin and End, Push turns quads into vertices and groups
 * them into commands by texture and clip. Flush then places the batch's pictures in a shared
 * atlas, rewrites texture coordinates to match, uploads the vertices and merges neighbouring
 * commands. Placing must finish before coordinates are rewritten, and rewriting before the vertex
 * upload.
 */
#include "engine/render/UiBatch.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/AssetFiles.h"
#include "engine/net/ImageDecode.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Resources.h"

namespace bv {

namespace {

// A white patch in the atlas's corner: plain quads sample its middle and join the pictures' draws.
constexpr int kWhiteSize = 4;

}  // namespace

// The GL objects of one context, together with the atlas's packing state. Release is called
// explicitly, while that context is current, because GL names have no meaning in another one.
struct UiBatch::Gpu {
    SDL_GLContext context = nullptr;
    GlProgram program;
    // GL ignores a uniform set at location -1, so these defaults are harmless until the program is
    // built.
    GLint screen = -1, sampler = -1;
    GLuint vao = 0, vbo = 0, atlas = 0;
    // Shelf packing: pictures go left to right along a shelf as tall as its tallest, shelves downwards.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::vector<std::uint8_t> bordered;  // kept: a picture with its border, on its way to the atlas
    std::vector<unsigned> drawTextures;  // kept: the GL texture of each queued command

    // The first shelf starts to the right of the white patch and is at least as tall, so no
    // picture can overwrite the texels plain quads sample.
    void ResetShelves() {
        shelfX = kWhiteSize;
        shelfY = 0;
        shelfHeight = kWhiteSize;
    }

    /// Room for a w x h box; false when the atlas is full.
    bool Allocate(int w, int h, int& x, int& y) {
        // A box that does not fit the rest of the shelf starts a new one below. Two 1024 x 1024
        // pictures (1026 with borders) show the limit: the first sits at x 4, y 0; the second
        // would end at 1030 + 1026 = 2056, wraps to y 1026, and 1026 + 1026 = 2052 exceeds 2048,
        // so it is refused.
        if (shelfX + w > kAtlasSize) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (w > kAtlasSize || shelfY + h > kAtlasSize) return false;
        x = shelfX;
        y = shelfY;
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }

    void Release() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteTextures(1, &atlas);
        program.Release();
    }
};

// Defaulted here rather than in the header, because unique_ptr<Gpu> needs the complete Gpu type to
// be destroyed.
UiBatch::UiBatch() = default;

UiBatch::~UiBatch() { ReleaseGraphics(); }

namespace {

// Checks the pointer and the sizes but cannot see the buffer's length: the caller must supply
// width * height * 4 bytes. At the upper limit that is 16384 * 16384 * 4 = 2^30 bytes.
bool ValidPixels(int width, int height, const std::uint8_t* rgba) {
    return rgba && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

int UiBatch::CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    if (!ValidPixels(width, height, rgba)) return 0;
    auto t = std::make_unique<TextureData>();
    t->width = width;
    t->height = height;
    t->smooth = smooth;
    t->rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Names are never reused, so a stale one held by a destroyed image draws nothing instead of
    // another picture.
    textures_.push_back(std::move(t));
    // The name is the index plus one, which leaves 0 free to mean both "failed" and "plain tint".
    return static_cast<int>(textures_.size());
}

bool UiBatch::UpdateTexture(int texture, int width, int height, const std::uint8_t* rgba) {
    if (texture <= 0 || texture > static_cast<int>(textures_.size()) || !textures_[texture - 1]) return false;
    if (!ValidPixels(width, height, rgba)) return false;
    // Quads already queued with the old pixels would show the new ones; draw them first.
    if (drawing_) Flush();
    TextureData& t = *textures_[texture - 1];
    // A new size needs a new place in the atlas; the old one stays unused until the atlas is repacked.
    if (width != t.width || height != t.height) t.placed = false;
    t.width = width;
    t.height = height;
    t.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // A picture can have two GL copies, its own texture and its atlas place. Each has its own
    // flag, so whichever is drawn next is refreshed on its own.
    t.dirty = true;
    t.atlasDirty = true;
    return true;
}

// The slot stays behind as null so that other names keep their index. Queued quads are drawn
// first, since Flush dereferences the texture of every textured command.
void UiBatch::DestroyTexture(int texture) {
    if (texture <= 0 || texture > static_cast<int>(textures_.size()) || !textures_[texture - 1]) return;
    if (drawing_) Flush();
    if (unsigned name = textures_[texture - 1]->glName;
        name && gpu_ && SDL_GL_GetCurrentContext() == gpu_->context)
        glDeleteTextures(1, &name);
    textures_[texture - 1].reset();
}

int UiBatch::LoadTexture(const std::string& assetPath) {
    if (auto it = loaded_.find(assetPath); it != loaded_.end()) {
        // A recorded 0 is a remembered failure and returns without another read or log line. A
        // name whose texture has since been destroyed falls through and is loaded afresh.
        const int t = it->second;
        if (t > 0 && textures_[t - 1]) return t;
        if (t == 0) return 0;
    }
    std::string bytes, error;
    int t = 0;
    if (AssetFiles::Read(Resources::AssetRoot() + "/" + assetPath, bytes, error)) {
        WebImage image;
        if (DecodeImage(bytes, ImageLimits{}, image, error))
            t = CreateTexture(image.width, image.height, image.rgba.data());
    }
    if (!t) Log::Warning("UI picture {}: {}", assetPath, error);
    loaded_[assetPath] = t;
    return t;
}

Vector2 UiBatch::TextureSize(int texture) const {
    if (texture <= 0 || texture > static_cast<int>(textures_.size()) || !textures_[texture - 1]) return {};
    const TextureData& t = *textures_[texture - 1];
    return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

void UiBatch::DrawQuad(Vector2 min, Vector2 max, const Color& tint, int texture, Vector2 uvMin,
                       Vector2 uvMax) {
    // Corners run counter-clockwise from the bottom-left while v grows downwards in the image, so
    // the bottom corners take uvMax.y and the top ones uvMin.y.
    Push({min, Vector2(max.x, min.y), max, Vector2(min.x, max.y)},
         {Vector2(uvMin.x, uvMax.y), uvMax, Vector2(uvMax.x, uvMin.y), uvMin}, tint, texture);
}

void UiBatch::DrawQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                       const Color& tint, int texture) {
    Push(corners, uvs, tint, texture);
}

// Both DrawQuad forms end here. Fully transparent quads and those outside Begin and End are
// dropped before they count towards quadsDrawn_.
void UiBatch::Push(const std::array<Vector2, 4>& c, const std::array<Vector2, 4>& uv, const Color& tint,
                   int texture) {
    if (!drawing_ || tint.a <= 0.0f) return;
    // An unknown or destroyed name becomes 0 before commands are compared, so such a quad joins a
    // plain-tint command next to it.
    if (texture < 0 || texture > static_cast<int>(textures_.size()) ||
        (texture > 0 && !textures_[texture - 1]))
        texture = 0;
    // Only the last command can be extended: quads blend over one another, so joining an earlier
    // command would change what covers what. The clip rectangle matters only while clipping is on.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clipped != clipped_ ||
        (clipped_ && commands_.back().clip != clip_))
        commands_.push_back({texture, clipped_, clip_, static_cast<int>(vertices_.size()), 0});
    // Two triangles sharing the diagonal from corner 0 to corner 2. Six vertices per quad without
    // an index buffer keep a command a plain range of vertices.
    static constexpr std::array<int, 6> kOrder{0, 1, 2, 0, 2, 3};
    for (int i : kOrder)
        vertices_.push_back({c[i].x, c[i].y, uv[i].x, uv[i].y, tint.r, tint.g, tint.b, tint.a});
    commands_.back().count += 6;
    ++quadsDrawn_;
}

void UiBatch::SetClip(Vector2 min, Vector2 max) {
    clipped_ = true;
    // Rounds outwards so partly covered pixels stay visible: x from 10.4 to 20.2 gives start 10,
    // end 21 and width 11. A reversed rectangle gets size 0, which Flush skips, as glScissor
    // rejects negative sizes.
    const int x0 = static_cast<int>(std::floor(min.x)), y0 = static_cast<int>(std::floor(min.y));
    const int x1 = static_cast<int>(std::ceil(max.x)), y1 = static_cast<int>(std::ceil(max.y));
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void UiBatch::ClearClip() { clipped_ = false; }

void UiBatch::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    // With a zero-sized screen nothing is accepted, which also keeps the vertex shader from
    // dividing by zero.
    drawing_ = width > 0 && height > 0;
    clipped_ = false;
}

void UiBatch::End() {
    // Must come before drawing_ is cleared, because Flush discards the queue when drawing is off.
    Flush();
    drawing_ = false;
    clipped_ = false;
}

// Makes the GL objects at the first flush that needs them and again after a context change. gpu_
// is assigned last, so a failed build never leaves a half-made Gpu in use.
bool UiBatch::EnsureGraphics() {
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (gpu_ && gpu_->context == context) return true;
    if (gpu_) {
        // Another context: names of the old one mean nothing here; upload everything again.
        gpu_.reset();
        ForgetUploads();
    }
    // A failed shader build is remembered, so it is neither retried nor logged again at each
    // flush.
    if (!context || graphicsFailed_) return false;
    auto gpu = std::make_unique<Gpu>();
    gpu->context = context;
    std::string error;
    if (!gpu->program.Build(shaders::kUiVertex, shaders::kUiFragment, error)) {
        Log::Error("UI drawing disabled: {}", error);
        graphicsFailed_ = true;
        return false;
    }
    gpu->screen = gpu->program.Uniform("uScreen");
    gpu->sampler = gpu->program.Uniform("uTexture");
    glGenVertexArrays(1, &gpu->vao);
    glBindVertexArray(gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    // The attribute numbers and sizes must match the layout locations in kUiVertex. Each pointer
    // call records the buffer bound at that moment, so the vbo is bound first.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    glGenTextures(1, &gpu->atlas);
    glBindTexture(GL_TEXTURE_2D, gpu->atlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps, and GL's default minifying filter expects them; without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(kWhiteSize) * kWhiteSize * 4, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSize, kWhiteSize, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    gpu->ResetShelves();
    gpu_ = std::move(gpu);
    return true;
}

// Makes no GL calls: it resets the bookkeeping so that the kept pixels are uploaded again at next
// use.
void UiBatch::ForgetUploads() {
    for (auto& t : textures_)
        if (t) t->glName = 0, t->dirty = true, t->placed = false, t->atlasDirty = true;
}

bool UiBatch::AtlasFits(const TextureData& t) const {
    // Hard-edged pictures keep their own texture: the atlas filters smoothly.
    return t.smooth && t.width <= kAtlasPieceMax && t.height <= kAtlasPieceMax;
}

bool UiBatch::Place(TextureData& t) {
    if (!t.placed) {
        int x = 0, y = 0;
        // A one-texel border copied from the picture's edge: smooth filtering at its edge then reads
        // the edge again, as it does on a texture of its own, and never a neighbour.
        if (!gpu_->Allocate(t.width + 2, t.height + 2, x, y)) return false;
        t.atlasX = x + 1;
        t.atlasY = y + 1;
        t.placed = true;
        t.atlasDirty = true;
    }
    // Also reached by a picture that already has a place but got new pixels of the same size; it
    // is rewritten where it is.
    if (t.atlasDirty) UploadToAtlas(t);
    return true;
}

// Moves no texels. Place gives pictures new positions and uploads them again as they are drawn, so
// those not in use give up their room.
void UiBatch::Repack() {
    for (auto& t : textures_)
        if (t) t->placed = false;
    gpu_->ResetShelves();
}

void UiBatch::UploadToAtlas(TextureData& t) {
    const int w = t.width + 2, h = t.height + 2;
    std::vector<std::uint8_t>& out = gpu_->bordered;
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the edge texels into the border: for a height of 3, rows 0 to 4 read
        // source rows 0, 0, 1, 2, 2. Columns work the same way.
        const int sy = std::clamp(y - 1, 0, t.height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - 1, 0, t.width - 1);
            const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(t.width) +
                                      static_cast<std::size_t>(sx)) *
                                     4;
            const std::size_t to =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            std::copy_n(t.rgba.data() + from, 4, out.data() + to);
        }
    }
    glBindTexture(GL_TEXTURE_2D, gpu_->atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.atlasX - 1, t.atlasY - 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    out.data());
    t.atlasDirty = false;
}

// Overwrites u and v in place, so it must run once per command; a second pass would scale atlas
// coordinates again.
unsigned UiBatch::Resolve(const Command& c) {
    const float size = static_cast<float>(kAtlasSize);
    Vertex* first = vertices_.data() + c.first;
    Vertex* end = first + c.count;
    if (c.texture <= 0) {
        // The middle of the white patch, 2 / 2048, lies two texels from its edges, so smooth
        // filtering reads pure white.
        for (Vertex* v = first; v != end; ++v) v->u = v->v = 0.5f * kWhiteSize / size;
        return gpu_->atlas;
    }
    const TextureData& t = *textures_[c.texture - 1];
    // Coordinates past the picture's edge clamp on a texture of its own; in the atlas they would
    // reach the neighbours.
    const bool inside = std::all_of(
        first, end, [](const Vertex& v) { return v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f; });
    if (!t.placed || !inside) return Bind(c.texture);
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const float x0 = static_cast<float>(t.atlasX), y0 = static_cast<float>(t.atlasY);
    for (Vertex* v = first; v != end; ++v) {
        // For a 64-texel picture with atlasX 5, u = 0 becomes 5 / 2048 and u = 1 becomes 69 /
        // 2048.
        v->u = (x0 + v->u * w) / size;
        v->v = (y0 + v->v * h) / size;
    }
    return gpu_->atlas;
}

unsigned UiBatch::Bind(int texture) {
    TextureData& t = *textures_[texture - 1];
    if (!t.glName) {
        glGenTextures(1, &t.glName);
        t.dirty = true;
    }
    glBindTexture(GL_TEXTURE_2D, t.glName);
    if (t.dirty) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.rgba.data());
        const GLint filter = t.smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.dirty = false;
    }
    return t.glName;
}

void UiBatch::Flush() {
    if (commands_.empty()) return;
    if (!drawing_ || !EnsureGraphics()) {
        commands_.clear();
        vertices_.clear();
        return;
    }
    Gpu& g = *gpu_;
    // Every picture of the batch placed before any coordinates move: a full atlas is repacked at most
    // once, and what still does not fit draws from its own texture.
    const auto placeAll = [&] {
        // Carries on after a refusal, since a smaller picture may still fit.
        bool all = true;
        for (const Command& c : commands_) {
            if (c.texture <= 0) continue;
            TextureData& t = *textures_[c.texture - 1];
            if (AtlasFits(t) && !Place(t)) all = false;
        }
        return all;
    };
    if (!placeAll()) {
        Repack();
        placeAll();
    }
    g.drawTextures.clear();
    // Runs parallel to commands_: the merging loop below looks up both by the same index.
    for (const Command& c : commands_) g.drawTextures.push_back(Resolve(c));

    glViewport(0, 0, width_, height_);
    // Depth testing is off so quads cover each other in queue order, and culling is off so
    // mirrored or turned corners still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.program.id());
    glUniform2f(g.screen, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(g.sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Neighbouring commands that draw from one texture under one clip are one call: their vertices
    // follow each other.
    const auto sameClip = [](const Command& a, const Command& b) {
        return a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
    };
    for (size_t i = 0; i < commands_.size();) {
        size_t j = i + 1;
        int count = commands_[i].count;
        while (j < commands_.size() && g.drawTextures[j] == g.drawTextures[i] &&
               sameClip(commands_[j], commands_[i]))
            count += commands_[j++].count;
        const Command& c = commands_[i];
        const unsigned texture = g.drawTextures[i];
        // Advanced before the empty-clip continue below, which would otherwise repeat the same run
        // forever.
        i = j;
        if (c.clipped) {
            if (c.clip[2] <= 0 || c.clip[3] <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, c.first, count);
        ++drawCalls_;
    }
    // The scissor test also limits glClear, so it must not stay on for whatever draws next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    commands_.clear();
    vertices_.clear();
}

void UiBatch::ReleaseGraphics() {
    commands_.clear();
    vertices_.clear();
    if (!gpu_) return;
    if (SDL_GL_GetCurrentContext() == gpu_->context) {
        // Own textures are deleted before ForgetUploads sets their names to zero.
        for (auto& t : textures_)
            if (t && t->glName) glDeleteTextures(1, &t->glName);
        gpu_->Release();
    }
    ForgetUploads();
    gpu_.reset();
}

}  // namespace bv
