/*
 * Keeps one process-wide list of package names. Set replaces it whole, so a caller walking by
 * index should read Count again after a Set.
 */
#include "platform/InstalledPackages.h"

#include <utility>

namespace Brawlvane {
namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

int InstalledPackages::Count() { return static_cast<int>(List().size()); }

std::string InstalledPackages::NameAt(int i) {
    if (i < 0 || i >= Count()) return {};
    return List()[static_cast<std::size_t>(i)];
}

void InstalledPackages::Set(std::vector<std::string> packages) { List() = std::move(packages); }

}  // namespace Brawlvane
