#pragma once
/// InstalledPackages: the platform's list of installed app packages (the package manager's answer on
/// Android).
#include <string>
#include <vector>

namespace Brawlvane {

/// On the desktop there is no package manager: the list is whatever tests or settings put in it.
class InstalledPackages {
public:
    /// Number of installed packages; walk them by index with NameAt.
    static int Count();
    /// Package name at index i ("" out of range).
    static std::string NameAt(int i);
    /// Replaces the desktop list.
    static void Set(std::vector<std::string> packages);
    static void Clear() { Set({}); }
};

}  // namespace Brawlvane
