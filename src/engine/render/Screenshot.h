#pragma once
/// Frame capture: reading back what the renderer drew and writing it out as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace bv {

/// RGBA8 pixels, rows top to bottom.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Reads the current GL context's back buffer (call after the frame is drawn, before the swap).
/// False with a reason when no context is current or the size is empty.
bool CaptureFrame(int width, int height, FrameImage& out, std::string& error);
/// Writes the image as PNG; false with a reason when the file cannot be written.
bool WritePng(const std::string& path, const FrameImage& image, std::string& error);
/// CaptureFrame at the renderer's size, then WritePng.
bool SaveScreenshot(const std::string& path, std::string& error);

}  // namespace bv
