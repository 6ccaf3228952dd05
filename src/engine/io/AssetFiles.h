#pragma once
/// AssetFiles: every read of the game's files goes through here. The asset root is a folder or a packed
/// archive (engine/io/Pak.h); a path under the root is looked up in whichever it is, any other path is
/// a plain file. Reads go through SDL's RWops, so on the phone a relative root names the package's own
/// assets.
#include <string>

namespace bv {

class AssetFiles {
public:
    /// Makes `root` the asset root: an archive when it is a file, else a folder. False with a reason
    /// when it is a file that is not a readable archive (the root then reads nothing).
    static bool Mount(const std::string& root, std::string& error);
    static const std::string& Root();
    /// Whether the asset root is an archive.
    static bool Packed();

    /// Whether a file (not a folder) exists at the path.
    static bool Exists(const std::string& path);
    /// The whole file; false with a reason when it is missing or cannot be read.
    /// An archive entry whose bytes fail its checksum is refused: false, and remembered (DamagedEntry).
    static bool Read(const std::string& path, std::string& bytes, std::string& error);
    /// The first damaged archive entry met since the mount ("" while none), with its path: whoever read it,
    /// a run ends on it as on other broken content.
    static const std::string& DamagedEntry();
};

}  // namespace bv
