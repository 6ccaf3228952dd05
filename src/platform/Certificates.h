#pragma once
/// The certificate authorities https trusts on the phone: the bundle's certs/ca-certificates.crt (from
/// the build machine's store), handed to the requests as bytes since the phone has no store curl reads.
#include <string>

namespace Brawlvane {

class Certificates {
public:
    /// The file's name under the asset root.
    static constexpr const char* kBundled = "certs/ca-certificates.crt";

    /// Makes every later request trust only the bundle's authorities. False with the reason when the
    /// asset root holds no such file or it holds no certificate.
    static bool TrustBundled(std::string& error);
    /// Back to the system's store.
    static void TrustSystem();
};

}  // namespace Brawlvane
