// libFuzzer target: the house-ad list parser. "ADS_LIST" comes from the remote configuration, so any
// bytes may arrive; parsing must never crash, keep within the entry limit, and yield trimmed fields
// that hold no separator; a tap on a package entry opens its store page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ads/DefaultAds.h"
#include "ads/KitText.h"
#include "engine/base/Log.h"
#include "platform/AppInfo.h"
#include "platform/InstalledPackages.h"
#include "platform/UrlOpener.h"

namespace {

bool Setup() {
    bv::Log::SetConsoleQuiet(true);
    Brawlvane::AppInfo::SetPlatform(
        "android");  // the platform that filters installed apps and makes store links
    Brawlvane::InstalledPackages::Set({"com.example.installed", "a"});
    Brawlvane::UrlOpener::SetLauncher([](const std::vector<std::string>& argv) {
        if (argv.size() != 2 || !Brawlvane::UrlOpener::IsAllowed(argv[1])) std::abort();
        return true;
    });
    return true;
}

void CheckField(const std::string& f) {
    if (Brawlvane::Ads::KitText::Trim(f).size() != f.size()) std::abort();
    if (f.find(';') != std::string::npos || f.find(',') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    using Brawlvane::Ads::DefaultAds;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = DefaultAds::ParseAdsList(text);
    if (entries.size() > DefaultAds::kMaxEntries) std::abort();
    for (const auto& e : entries) {
        CheckField(e.url);
        CheckField(e.icon);
        CheckField(e.title);
        if (e.iconSprite) std::abort();
        (void)DefaultAds::Promotable(e);
        // A package target becomes a store link; whatever it is, the opener gets it as one argument.
        const std::string link = DefaultAds::TargetLink(e.url);
        if (e.url.rfind("http", 0) != 0 && link.rfind("market://details?id=", 0) != 0) std::abort();
        if (Brawlvane::UrlOpener::IsAllowed(link)) Brawlvane::UrlOpener::Open(link);
    }
    return 0;
}
