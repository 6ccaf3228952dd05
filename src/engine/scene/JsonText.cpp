/*
 * Parses JSON text into a document, with errors that give file, line and column, and renders
 * values as short previews for messages. ParseJson first scans the raw text for excessive nesting,
 * then runs the library's SAX parser into DomBuilder, which assembles the tree through a stack of
 * open containers and notes where parsing stopped. Either failure yields a byte offset that Place
 * turns into a line and column. JsonPreview works apart from this: it writes a value up to a byte
 * budget and trims the result.
 */
#include "engine/scene/JsonText.h"

#include <vector>

namespace bv {
namespace {

std::string Place(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// Offset of the first bracket that opens a level deeper than the limit, or npos.
size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets inside strings stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, the text [[[ returns offset 2, its third bracket.
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

/// The library's message without its exception tag and its own (byte-based) position.
std::string Why(const std::string& what) {
    std::string why = what;
    if (why.rfind("[json.exception.", 0) == 0) {
        const size_t close = why.find("] ");
        if (close != std::string::npos) why.erase(0, close + 2);
    }
    if (why.rfind("parse error at ", 0) == 0) {
        const size_t colon = why.find(": ");
        if (colon != std::string::npos) why.erase(0, colon + 2);
    }
    return why;
}

/// Builds the document like the library's own parser, but keeps where an error happened.
class DomBuilder : public nlohmann::json_sax<Json> {
public:
    explicit DomBuilder(Json& root) : root_(root) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool v) override { return Add(v); }
    bool number_integer(number_integer_t v) override { return Add(v); }
    bool number_unsigned(number_unsigned_t v) override { return Add(v); }
    bool number_float(number_float_t v, const string_t&) override { return Add(v); }
    bool string(string_t& v) override { return Add(std::move(v)); }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override {
        // Creates the member as null and remembers its slot for the value that follows. A repeated
        // key yields the same slot, so the last value wins.
        key_ = &(*stack_.back())[k];
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        errorAt = position;
        why = Why(ex.what());
        return false;
    }

    size_t errorAt = std::string_view::npos;
    std::string why;

private:
    Json* Place(Json&& v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        if (stack_.back()->is_array()) {
            stack_.back()->push_back(std::move(v));
            return &stack_.back()->back();
        }
        *key_ = std::move(v);
        return key_;
    }
    bool Add(Json&& v) {
        Place(std::move(v));
        return true;
    }
    bool Open(Json&& v) {
        // The container goes into the tree first, then its address onto the stack. These addresses
        // hold because only the innermost open container grows; the outer ones wait until it is
        // closed.
        stack_.push_back(Place(std::move(v)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> stack_;
    Json* key_ = nullptr;
};

/// The first bytes of s, at most n, never ending inside a multi-byte character.
std::string Head(std::string_view s, size_t n) {
    // Past this return s[n] exists: it is the first byte cut off, and the cut moves back while
    // that byte continues a character. With a two-byte character at offsets 1 and 2, n = 2 becomes
    // 1.
    if (s.size() <= n) return std::string(s);
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string(s.substr(0, n));
}

// Invalid UTF-8 (a byte string a caller built) is shown replaced, never thrown.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Preview(const Json& j, size_t budget, std::string& out) {
    if (out.size() >= budget) return;
    if (j.is_object() || j.is_array()) {
        const bool object = j.is_object();
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() < budget; ++it) {
            if (!first) out += ", ";
            first = false;
            if (object) out += Dump(Json(Head(it.key(), budget))) + ": ";
            Preview(it.value(), budget, out);
        }
        // The closing bracket is dropped once the budget is used up; JsonPreview then marks the
        // cut with dots.
        if (out.size() < budget) out += object ? '}' : ']';
        return;
    }
    if (j.is_string() && j.get_ref<const std::string&>().size() > budget) {
        out += Dump(Json(Head(j.get_ref<const std::string&>(), budget)));
        return;
    }
    out += Dump(j);
}

}  // namespace

bool ParseJson(std::string_view text, const std::string& file, Json& out, std::string& error) {
    auto fail = [&](size_t at, const std::string& why) {
        error = file + ": malformed JSON at " + Place(text, at) + ": " + why;
        return false;
    };
    // Checked first: the library parses deep text fine, but later walks over the values would not.
    if (const size_t deep = TooDeepAt(text, kMaxJsonDepth); deep != std::string_view::npos)
        return fail(deep, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // Built aside, so out stays unchanged when parsing fails halfway.
    Json parsed;
    DomBuilder builder(parsed);
    if (!Json::sax_parse(text, &builder)) return fail(builder.errorAt, builder.why);
    out = std::move(parsed);
    return true;
}

std::string JsonPreview(const Json& j, size_t maxChars) {
    std::string out;
    Preview(j, maxChars, out);
    if (out.size() > maxChars) {
        // With maxChars 10, a 14-byte ASCII text keeps 7 bytes and gets three dots. At 3 or less
        // only the dots remain.
        out = Head(out, maxChars > 3 ? maxChars - 3 : 0);
        out += "...";
    } else if (out.size() == maxChars && (j.is_object() || j.is_array())) {
        out += "...";
    }
    return out;
}

}  // namespace bv
