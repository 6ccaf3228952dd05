#pragma once
// Runs the game to a --screenshot on a private virtual display and decodes the picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameProcess.h"
#include "engine/net/ImageDecode.h"

namespace bvtest {

struct Screenshot {
    RunResult run;
    bv::WebImage image;
    bool decoded = false;
};

/// The game started with no display (so it makes its own) and `args`, its last frame decoded.
inline Screenshot RunGameScreenshot(const std::string& args, const std::string& tag) {
    const std::string png = ::testing::TempDir() + "bv_shot_" + tag + "_" + std::to_string(getpid()) + ".png";
    std::filesystem::remove(png);
    Screenshot s;
    s.run = RunCommand(std::string("env -u DISPLAY -u SDL_VIDEODRIVER ") + BV_BRAWLVANE_EXE +
                       " --prefs :memory: " + args + " --screenshot " + png);
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    s.decoded = !bytes.empty() && bv::DecodeImage(bytes, bv::ImageLimits{}, s.image, error);
    std::filesystem::remove(png);
    return s;
}

}  // namespace bvtest
