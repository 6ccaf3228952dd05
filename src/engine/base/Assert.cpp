#include "engine/base/Assert.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace bv {
namespace {
AssertHandler& Handler() {
    static AssertHandler h = [](std::string_view expr, std::string_view file, int line) {
        Log::Error("assertion failed: {} ({}:{})", expr, file, line);
        std::abort();
    };
    return h;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

void AssertFailed(std::string_view expr, std::string_view file, int line) { Handler()(expr, file, line); }

}  // namespace bv
