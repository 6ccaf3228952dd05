/*
 * Reads the current GL context's pixels back into memory and writes them out as a PNG.
 * SaveScreenshot chains the two steps and stops at the first that fails, whose reason is left in
 * the error string. Both steps agree on tightly packed rows of four bytes a pixel.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/render/RenderSystem.h"

// The one translation unit holding the PNG encoder's code.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace bv {

bool CaptureFrame(int width, int height, FrameImage& out, std::string& error) {
    // Cleared before the checks, so a refused capture leaves an empty image that WritePng rejects,
    // not old pixels.
    out = {};
    if (!SDL_GL_GetCurrentContext()) {
        error = "no window to capture (headless runs draw nothing)";
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = "the window has no drawable area";
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // With an alignment of 8, rows of an odd width would be padded and the read would overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL rows run bottom to top; files run top to bottom. Alpha is forced opaque: the window's own
    // alpha channel carries no meaning.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Stops at the middle, since going on would swap the rows back. With height 5, rows 0 and 4
    // then 1 and 3 trade places; row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = out.rgba.data() + static_cast<size_t>(y) * row;
        std::uint8_t* b = out.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

bool WritePng(const std::string& path, const FrameImage& image, std::string& error) {
    // The encoder gets only a pointer and sizes, so a short buffer has to be caught here.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "empty image";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& path, std::string& error) {
    const RenderSystem* r = RenderSystem::Current();
    if (!r || !r->graphicsReady()) {
        error = "nothing was rendered (no window or renderer)";
        return false;
    }
    FrameImage image;
    return CaptureFrame(r->width(), r->height(), image, error) && WritePng(path, image, error);
}

}  // namespace bv
