/*
 * Turns a list of pending changes into a line-based text file and back. WriteJournal renders all
 * entries with ToText, writes them to a temporary file, syncs it and renames it over the journal.
 * ReadJournal loads the whole file, checks the first line, then hands each line to ParseLine until
 * the "end" line confirms the count. Writer and parser share one escaping scheme and one field
 * order per line kind, so a change to either side needs the same change in the other. File order
 * is kept, because the entries are applied in that order.
 */
#include "engine/prefs/PrefsJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace bv::prefs_detail {
namespace {

constexpr std::string_view kMagic = "brawlvane-pending 1";

// Keys and strings may hold any byte; tabs, newlines and backslashes are escaped.
void Escape(std::string_view s, std::string& out) {
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
}

// Reverses Escape and replaces whatever out held. A lone backslash at the end or an unknown escape
// such as "\x" returns false, leaving out partly filled.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        const char c = s[i];
        if (c == '\\')
            out += '\\';
        else if (c == 't')
            out += '\t';
        else if (c == 'n')
            out += '\n';
        else
            return false;
    }
    return true;
}

// Accepts a number only when it fills the whole field: "12" passes, while "12x", "+12", an empty
// field and a value too large for T are refused.
template <typename T>
bool Number(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// Splits at raw tabs, which is unambiguous because Escape leaves none inside keys or strings. The
// result has at least one element, and empty fields are kept: "str", tab, "name", tab gives three
// fields, the last one an empty string value.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> f;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    return f;
}

// Lines: "clear", "del\t<key>", "int\t<before or ->\t<value>\t<key>", "float\t<bits>\t<key>",
// "str\t<key>\t<value>"; the last line "end\t<entries>" tells a whole file from one cut short.
std::string ToText(const std::vector<JournalEntry>& entries) {
    std::string out(kMagic);
    out += '\n';
    for (const JournalEntry& e : entries) {
        if (e.kind == JournalEntry::Kind::Clear) {
            out += "clear\n";
            continue;
        }
        if (e.kind == JournalEntry::Kind::Delete) {
            out += "del\t";
        } else if (const int* i = std::get_if<int>(&e.value)) {
            // A missing before value is written as "-", which cannot be mistaken for a number, so
            // an int that held 0 stays distinct from one with no earlier value.
            out += "int\t" + (e.before ? std::to_string(*e.before) : std::string("-")) + '\t' +
                   std::to_string(*i) + '\t';
        } else if (const float* f = std::get_if<float>(&e.value)) {
            // The bit pattern goes out as an unsigned integer, so the float comes back exactly,
            // with no decimal rounding: 1.0f is written as 1065353216.
            out += "float\t" + std::to_string(std::bit_cast<std::uint32_t>(*f)) + '\t';
        } else {
            out += "str\t";
        }
        Escape(e.key, out);
        // The kind is checked as well, since a Delete entry may still carry a string in value and
        // its line must have only two fields.
        if (const std::string* s = std::get_if<std::string>(&e.value);
            s && e.kind == JournalEntry::Kind::Set) {
            out += '\t';
            Escape(*s, out);
        }
        out += '\n';
    }
    // The count covers entries only, not the first line or this one; an empty list ends with a
    // count of 0.
    out += "end\t" + std::to_string(entries.size()) + '\n';
    return out;
}

// Expects a fresh entry, as before is set only when the line has one and is never cleared here. On
// false the entry may be half filled, so the caller drops it.
bool ParseLine(std::string_view line, JournalEntry& e) {
    const auto f = Fields(line);
    if (f.size() == 1 && f[0] == "clear") {
        e.kind = JournalEntry::Kind::Clear;
        return true;
    }
    if (f[0] == "del" && f.size() == 2) {
        e.kind = JournalEntry::Kind::Delete;
        return Unescape(f[1], e.key);
    }
    if (f[0] == "int" && f.size() == 4) {
        int before = 0, value = 0;
        if (f[1] != "-" && !Number(f[1], before)) return false;
        if (f[1] != "-") e.before = before;
        if (!Number(f[2], value)) return false;
        e.value = value;
        return Unescape(f[3], e.key);
    }
    if (f[0] == "float" && f.size() == 3) {
        std::uint32_t bits = 0;
        if (!Number(f[1], bits)) return false;
        e.value = std::bit_cast<float>(bits);
        return Unescape(f[2], e.key);
    }
    if (f[0] == "str" && f.size() == 3) {
        std::string value;
        if (!Unescape(f[2], value)) return false;
        e.value = std::move(value);
        return Unescape(f[1], e.key);
    }
    return false;
}

// write may take only part of the text, so the loop goes on with what is left; a call interrupted
// by a signal is simply repeated.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string JournalPath(const std::string& storePath) { return storePath + ".pending"; }

bool WriteJournal(const std::string& path, const std::vector<JournalEntry>& entries, std::string& error) {
    const std::string tmp = path + ".tmp";
    // O_TRUNC empties a temporary file left by an interrupted run, so no old bytes can trail the
    // new text.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file with missing contents.
    const bool ok = WriteAll(fd, ToText(entries)) && ::fsync(fd) == 0;
    // Kept because close may change errno before the message is built.
    const int saved = errno;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::strerror(ok ? errno : saved);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool ReadJournal(const std::string& path, std::vector<JournalEntry>& entries, std::string& error) {
    entries.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        error = std::strerror(errno);
        return false;
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    std::string_view rest = text;
    int lineNo = 0;
    // Yields only lines that end in a newline, so a last line cut off midway counts as missing
    // rather than being parsed as a shorter value.
    auto next = [&](std::string_view& line) {
        const size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) return false;
        line = rest.substr(0, nl);
        rest.remove_prefix(nl + 1);
        ++lineNo;
        return true;
    };
    std::string_view line;
    if (!next(line) || line != kMagic) {
        error = "not a pending-changes file";
        return false;
    }
    while (next(line)) {
        if (line.starts_with("end\t")) {
            size_t count = 0;
            // The end line counts only if its number matches the entries read and nothing follows
            // it. With two entries read, a count of 3 breaks out to the failure below.
            if (!Number(line.substr(4), count) || count != entries.size() || !rest.empty()) break;
            return true;
        }
        JournalEntry e;
        if (!ParseLine(line, e)) {
            error = "bad line " + std::to_string(lineNo);
            entries.clear();
            return false;
        }
        entries.push_back(std::move(e));
    }
    error = "cut short after line " + std::to_string(lineNo);
    // Emptied so that a caller never sees part of a damaged journal.
    entries.clear();
    return false;
}

}  // namespace bv::prefs_detail
