#pragma once
/// The packed asset archive: one file holding the asset folder, read in place as the phone reads its
/// package. Little-endian: the 8-byte magic (its 7th byte the format version), the entry count (u32), per
/// entry its name length (u16), its name (a relative path with '/'), its data offset and size (u64 each)
/// and, from version 2, the CRC-32 of its data (u32); version 2 closes the index with the CRC-32 of the
/// index bytes before it (u32). The data follows the index. Version 1 archives (no checksums) still read.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SDL_RWops;

namespace bv {

/// Where one file lies in an archive.
struct PakEntry {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    /// The data's CRC-32, when the archive carries one (version 2 on).
    std::uint32_t crc = 0;
    bool hasCrc = false;
};

/// CRC-32 (the common reflected polynomial 0xEDB88320) of bytes, continuing from crc.
std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

/// An archive's table of contents, checked against the archive's size.
class PakIndex {
public:
    static constexpr char kMagic[8] = {'B', 'V', 'P', 'A', 'K', '\0', '\2', '\0'};
    /// The first format, without checksums.
    static constexpr char kMagicV1[8] = {'B', 'V', 'P', 'A', 'K', '\0', '\1', '\0'};
    static constexpr std::uint32_t kMaxEntries = 1u << 20;
    static constexpr std::uint16_t kMaxNameLength = 1024;

    /// Reads the index from the start of an archive of `fileSize` bytes. False with a reason when the
    /// magic is wrong or of a later version, the index is cut short or fails its checksum, a name is
    /// unsafe or repeated, or an entry lies past the end.
    bool Read(SDL_RWops* file, std::uint64_t fileSize, std::string& error);
    /// The entry of a relative path, or null.
    const PakEntry* Find(const std::string& name) const;
    const std::map<std::string, PakEntry>& entries() const { return entries_; }

private:
    std::map<std::string, PakEntry> entries_;
};

/// A file to pack: its name inside the archive and its bytes.
struct PakFile {
    std::string name;
    std::string bytes;
};

/// Writes an archive of the files; false with a reason for an unsafe or repeated name or a write error.
bool WritePak(const std::string& path, const std::vector<PakFile>& files, std::string& error);

/// A relative path inside the assets: no leading '/', no backslash, no empty, "." or ".." part.
bool SafeAssetPath(const std::string& name);

}  // namespace bv
