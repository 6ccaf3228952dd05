/*
 * Chooses which certificate authorities https requests trust. The bundle is read and checked
 * before anything is handed over, so a failed TrustBundled leaves the earlier setting in place.
 */
#include "platform/Certificates.h"

#include "engine/base/Log.h"
#include "engine/io/AssetFiles.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Resources.h"

namespace Brawlvane {

bool Certificates::TrustBundled(std::string& error) {
    const std::string path = bv::Resources::AssetRoot() + "/" + kBundled;
    std::string pem, why;
    if (!bv::AssetFiles::Read(path, pem, why)) {
        error = "no certificate authorities in the assets (" + why + ")";
        return false;
    }
    // Only the PEM header is looked for; the certificates themselves are not parsed here.
    if (pem.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        error = path + " holds no certificate";
        return false;
    }
    bv::WebRequest::SetTrustedCertificates(std::move(pem));
    bv::Log::Info("https trusts the certificate authorities of {}", path);
    return true;
}

void Certificates::TrustSystem() { bv::WebRequest::SetTrustedCertificates({}); }

}  // namespace Brawlvane
