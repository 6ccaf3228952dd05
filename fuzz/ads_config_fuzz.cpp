// libFuzzer target: the remote configuration file parser. Any bytes may come from the server; applying
// them must never crash, must store only text keys, and may open only allowed links.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ads/KitText.h"
#include "ads/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/AppInfo.h"
#include "platform/UrlOpener.h"

namespace {

bool Setup() {
    bv::Log::SetConsoleQuiet(true);
    Brawlvane::AppInfo::SetPlatform("android");  // the platform that turns values into store links
    Brawlvane::UrlOpener::SetLauncher([](const std::vector<std::string>& argv) {
        if (argv.size() != 2 || !Brawlvane::UrlOpener::IsAllowed(argv[1])) std::abort();
        return true;
    });
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    bv::Prefs::DeleteAll();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto applied = Brawlvane::Ads::RemoteConfig::ApplyConfigurationFile(text);
    if (applied.stored < 0 || applied.ignored < 0 || applied.skipped < 0) std::abort();
    // Whatever was stored under PACKAGE_UPDATE is text: a stored value never holds a control character.
    const std::string link = bv::Prefs::GetString("PACKAGE_UPDATE");
    if (!Brawlvane::Ads::KitText::IsText(link)) std::abort();
    return 0;
}
