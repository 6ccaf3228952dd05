/*
 * Turns downloaded bytes into RGBA8 pixels in three gates: a length check, a header probe that
 * yields the dimensions, and then the full decode. Each gate that refuses sets a reason and
 * returns false. The stb_image code is compiled into this unit, without its file functions.
 */
#include "engine/net/ImageDecode.h"

#include <fmt/format.h>

#include <climits>

// The one translation unit holding the decoder's code.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace bv {

bool DecodeImage(std::string_view bytes, const ImageLimits& limits, WebImage& out, std::string& error) {
    // Cleared first, so a refused picture never leaves an earlier result behind.
    out = {};
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "not an image";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels) || w <= 0 || h <= 0) {
        error = "not an image";
        return false;
    }
    // Refuse before decoding: the header alone decides how much memory the pixels would take.
    if (w > limits.maxWidth || h > limits.maxHeight) {
        error = fmt::format("picture {}x{} is larger than {}x{}", w, h, limits.maxWidth, limits.maxHeight);
        return false;
    }
    // The 4 forces four bytes per pixel whatever the source holds; a 4096x4096 picture therefore
    // takes 67108864 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = fmt::format("broken picture ({})", why ? why : "unknown");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace bv
