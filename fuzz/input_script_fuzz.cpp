// libFuzzer target: the input-script parser (--replay files). Any bytes may be in a file; parsing ends in
// a script or in an error naming the line, and a parsed script written out reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bv::InputScript script;
    std::string error;
    if (!bv::InputScript::Parse(text, script, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    bv::InputScript again;
    if (!bv::InputScript::Parse(script.ToText(), again, error)) std::abort();
    const auto a = script.Sorted(), b = again.Sorted();
    if (a.size() != b.size()) std::abort();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].frame != b[i].frame || a[i].kind != b[i].kind || a[i].key != b[i].key ||
            a[i].axis != b[i].axis)
            std::abort();
    return 0;
}
