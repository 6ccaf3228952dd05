// brawlvane-pack OUT.pak FOLDER [NAME=FILE ...]: packs every file under FOLDER (named by its path
// inside it) and each extra FILE under NAME into one asset archive, the game's bundle.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/AssetFiles.h"
#include "engine/io/Pak.h"

namespace {

bool Add(std::vector<bv::PakFile>& files, std::string name, const std::string& path) {
    std::string bytes, error;
    if (!bv::AssetFiles::Read(path, bytes, error)) {
        std::fprintf(stderr, "brawlvane-pack: %s\n", error.c_str());
        return false;
    }
    files.push_back({std::move(name), std::move(bytes)});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: brawlvane-pack OUT.pak FOLDER [NAME=FILE ...]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path folder = argv[2];
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) found.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "brawlvane-pack: %s: %s\n", folder.c_str(), ec.message().c_str());
        return 2;
    }
    // Sorted, so the same folder always packs to the same bytes.
    std::sort(found.begin(), found.end());
    std::vector<bv::PakFile> files;
    for (const fs::path& p : found)
        if (!Add(files, p.lexically_relative(folder).generic_string(), p.string())) return 1;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "brawlvane-pack: %s is not NAME=FILE\n", argv[i]);
            return 2;
        }
        if (!Add(files, arg.substr(0, eq), arg.substr(eq + 1))) return 1;
    }
    std::string error;
    if (!bv::WritePak(argv[1], files, error)) {
        std::fprintf(stderr, "brawlvane-pack: %s\n", error.c_str());
        return 1;
    }
    std::printf("brawlvane-pack: %zu files in %s\n", files.size(), argv[1]);
    return 0;
}
