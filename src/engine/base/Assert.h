#pragma once
/// ENGINE_ASSERT: programmer-error checks with a replaceable handler (tests install one that throws).
#include <functional>
#include <string_view>

namespace bv {

/// Called with the failed expression, file and line; the default logs and aborts.
using AssertHandler = std::function<void(std::string_view expr, std::string_view file, int line)>;
/// Replaces the handler and returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(std::string_view expr, std::string_view file, int line);

}  // namespace bv

#define ENGINE_ASSERT(cond)                                         \
    do {                                                            \
        if (!(cond)) ::bv::AssertFailed(#cond, __FILE__, __LINE__); \
    } while (0)
