/*
 * Reads and writes the packed archive: PakIndex::Read parses and checks the table of contents, and
 * WritePak lays out the same fields in the same order. Both rely on SafeAssetPath and Crc32, so a
 * change to the layout or the name rule concerns both sides. The index is read strictly in
 * sequence through IndexReader, whose running checksum is right only if each field passes through
 * it once, in file order. Reading records where entries lie but does not load their data.
 */
#include "engine/io/Pak.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

namespace bv {
namespace {

/// Reads the index, keeping the CRC-32 of every byte read for the index's own checksum.
struct IndexReader {
    SDL_RWops* f;
    std::uint32_t crc = 0;
    // Succeeds only when all n bytes arrive. Zero bytes, as for an empty name, succeed without a
    // read, since SDL would report 0 objects.
    bool Exact(void* out, std::size_t n) {
        if (n == 0) return true;
        if (SDL_RWread(f, out, n, 1) != 1) return false;
        crc = Crc32(out, n, crc);
        return true;
    }
};

template <typename T>
bool ReadLe(IndexReader& f, T& v) {
    unsigned char b[sizeof(T)];
    if (!f.Exact(b, sizeof b)) return false;
    v = 0;
    // Building the value by shifts makes it independent of the host's byte order: bytes 34 12
    // (hex) give 0x1234. The inner cast widens the byte first; without it a 64-bit field would
    // shift an int beyond its width.
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<T>(b[i]) << (8 * i));
    return true;
}

// The width of T decides how many bytes are written, which is why callers cast sizes to the exact
// field type.
template <typename T>
void PutLe(std::string& out, T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc) {
    // Built once, on the first call. Each slot holds the result of eight single-bit steps for one
    // byte value, so the main loop can take a byte at a time.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    const auto* p = static_cast<const unsigned char*>(data);
    // Inverting on entry and again on exit lets a returned value be passed back in as crc: summing
    // "ab" and then "c" gives the same result as summing "abc" at once.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

bool SafeAssetPath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // The `<=` gives a trailing slash one more pass: for "a/" start reaches 2, the size, the part
    // there is empty and the name is refused. For "a/b" start ends at 4, past the size 3, and the
    // name passes.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool PakIndex::Read(SDL_RWops* file, std::uint64_t fileSize, std::string& error) {
    entries_.clear();
    IndexReader f{file};
    char magic[sizeof kMagic];
    // Bytes 0-5 name the format, byte 6 is its version.
    if (!f.Exact(magic, sizeof magic) || std::memcmp(magic, kMagic, 6) != 0 || magic[7] != '\0') {
        error = "not an asset archive";
        return false;
    }
    // Only the first six bytes were compared with the signature, so an archive of another version
    // gets this far and receives an error that names its version.
    const int version = static_cast<unsigned char>(magic[6]);
    if (version != kMagic[6] && version != kMagicV1[6]) {
        error = "asset archive of format version " + std::to_string(version) +
                "; this build reads versions " + std::to_string(kMagicV1[6]) + " and " +
                std::to_string(kMagic[6]) + " (pack it again)";
        return false;
    }
    const bool checked = version >= 2;
    std::uint32_t count = 0;
    // The index checksum comes last in the file, so the count here and the name length below are
    // bounded before they are used.
    if (!ReadLe(f, count) || count > kMaxEntries) {
        error = "archive index: bad entry count";
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t length = 0;
        std::string name;
        PakEntry e;
        if (!ReadLe(f, length) || length > kMaxNameLength) {
            error = "archive index: bad name length at entry " + std::to_string(i);
            return false;
        }
        name.resize(length);
        if (!f.Exact(name.data(), length) || !ReadLe(f, e.offset) || !ReadLe(f, e.size) ||
            (checked && !ReadLe(f, e.crc))) {
            error = "archive index cut short at entry " + std::to_string(i);
            return false;
        }
        if (!SafeAssetPath(name)) {
            error = "archive index: unsafe name at entry " + std::to_string(i);
            return false;
        }
        // Checked without overflow: offset + size <= fileSize.
        if (e.offset > fileSize || e.size > fileSize - e.offset) {
            error = "archive entry " + name + " lies past the end of the archive";
            return false;
        }
        if (!entries_.emplace(std::move(name), e).second) {
            error = "archive index: a name appears twice at entry " + std::to_string(i);
            entries_.clear();
            return false;
        }
    }
    if (checked) {
        // Copied before the next ReadLe, which would fold the stored checksum itself into f.crc.
        const std::uint32_t computed = f.crc;
        std::uint32_t stored = 0;
        if (!ReadLe(f, stored) || stored != computed) {
            error = "archive index is damaged (its checksum does not match)";
            entries_.clear();
            return false;
        }
        for (auto& [name, e] : entries_) e.hasCrc = true;
    }
    return true;
}

// The pointer leads into the map, so it is good only until the index is read again or replaced.
const PakEntry* PakIndex::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

bool WritePak(const std::string& path, const std::vector<PakFile>& files, std::string& error) {
    std::set<std::string> names;
    // Magic, count and closing checksum take 16 bytes, and each entry adds 22 plus its name. One
    // file named "a.txt" makes 16 + 27 = 43, so its data starts at offset 43. This sum must match
    // what is written below, or the stored offsets will be wrong.
    std::uint64_t indexSize = sizeof PakIndex::kMagic + 4 + 4;
    for (const PakFile& f : files) {
        if (!SafeAssetPath(f.name) || f.name.size() > PakIndex::kMaxNameLength) {
            error = "not an asset path: \"" + f.name + "\"";
            return false;
        }
        if (!names.insert(f.name).second) {
            error = "packed twice: " + f.name;
            return false;
        }
        indexSize += 2 + f.name.size() + 16 + 4;
    }
    if (files.size() > PakIndex::kMaxEntries) {
        error = "too many files";
        return false;
    }
    std::string out(PakIndex::kMagic, sizeof PakIndex::kMagic);
    PutLe(out, static_cast<std::uint32_t>(files.size()));
    std::uint64_t offset = indexSize;
    for (const PakFile& f : files) {
        PutLe(out, static_cast<std::uint16_t>(f.name.size()));
        out += f.name;
        PutLe(out, offset);
        PutLe(out, static_cast<std::uint64_t>(f.bytes.size()));
        PutLe(out, Crc32(f.bytes.data(), f.bytes.size()));
        offset += f.bytes.size();
    }
    // At this point `out` holds exactly the index, magic and count included, which is what Read
    // has summed when it compares. The data may only be appended afterwards.
    PutLe(out, Crc32(out.data(), out.size()));
    for (const PakFile& f : files) out += f.bytes;

    // Written beside and renamed, so a failed pack never leaves half an archive under the real name.
    const std::string partial = path + ".partial";
    SDL_RWops* w = SDL_RWFromFile(partial.c_str(), "wb");
    if (!w) {
        error = "cannot write " + partial + ": " + SDL_GetError();
        return false;
    }
    const bool wrote = SDL_RWwrite(w, out.data(), out.size(), 1) == 1;
    // Buffered bytes may fail to reach the disk only at close, so its result counts as well. It
    // runs even after a failed write, to release the handle.
    const bool closed = SDL_RWclose(w) == 0;
    if (!wrote || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path;
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace bv
