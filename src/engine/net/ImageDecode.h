#pragma once
/// Picture decoding for downloads: PNG/JPEG/... bytes to RGBA8, refusing pictures over the size limits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// A decoded picture: rows top to bottom, four bytes (RGBA) per pixel.
struct WebImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Largest picture a download may hold; checked from the header before any pixel is decoded.
struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
};

/// Decodes bytes into out. False with a reason ("not an image", "picture 5000x10 is larger than ...").
bool DecodeImage(std::string_view bytes, const ImageLimits& limits, WebImage& out, std::string& error);

}  // namespace bv
