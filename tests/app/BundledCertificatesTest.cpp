// https the phone's way: the configuration fetched from a TLS server on loopback whose certificate a CA
// made for the test signed; trusted when the asset bundle's authorities hold that CA, refused with the
// bundle the game ships (the build machine's authorities) and with the system's store.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "ads/AdsTestSupport.h"
#include "ads/KitPrefs.h"
#include "ads/RemoteConfig.h"
#include "engine/core/SceneObject.h"
#include "engine/net/LoopbackServer.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Resources.h"
#include "platform/Certificates.h"

namespace {

namespace fs = std::filesystem;
using Brawlvane::Certificates;
using namespace Brawlvane::Ads;

// The fixture makes a fresh CA and server certificate, serves one fixed configuration from its own
// thread, and builds a small asset root holding that CA. A test first chooses which authorities
// web requests trust, then calls Fetch, which runs the fetch as a routine on this empty behaviour
// and steps the engine until the callback reports. Trust and asset root are set through static
// calls rather than held by the fixture, so TearDown puts both back for the tests that follow.
struct Host : bv::Behaviour {};

/// A CA and a certificate for 127.0.0.1 it signed, made with the openssl command in a fresh folder.
bool MakeTestCa(const fs::path& dir) {
    const std::string d = dir.string();
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    const std::string cmd =
        "(cd '" + d + "' && openssl req -x509" + ec +
        "-keyout ca.key -out ca.pem -days 2 -subj '/CN=Test CA'" + " && openssl req" + ec +
        "-keyout server.key -out server.csr -subj '/CN=127.0.0.1'" +
        " && printf 'subjectAltName=IP:127.0.0.1\\n' > ext" +
        " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2" +
        " -extfile ext -out server.pem)";
    // The parentheses around the chain make the redirection cover every openssl call, and the &&
    // links turn one failed step into a nonzero result.
    return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0;
}

class BundledCertificates : public bvtest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        dir = fs::temp_directory_path() / ("bv_tls_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "assets/certs");
        ASSERT_TRUE(MakeTestCa(dir)) << "openssl could not make the test CA";
        fs::copy_file(dir / "ca.pem", dir / "assets/certs/ca-certificates.crt");
        server.emplace((dir / "server.pem").c_str(), (dir / "server.key").c_str());
        ASSERT_TRUE(server->is_valid());
        server->Get("/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("TIME_ADS=45", "text/plain");
        });
        // Binding on the test's thread fixes the port before the listener starts and before Fetch
        // builds a URL from it.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AddSettings({}, "");
        host = bv::SceneObject::Create("host")->AddComponent<Host>();
    }
    // Also runs when an ASSERT ended SetUp early, so the server and thread may not exist yet.
    // Stopping the server lets listen_after_bind return; the join must follow, because destroying
    // a joinable std::thread terminates the process.
    void TearDown() override {
        engine.reset();
        if (server) server->stop();
        if (thread.joinable()) thread.join();
        Certificates::TrustSystem();
        bv::Resources::SetAssetRoot(BV_FIXTURE_DIR "/assets");
        fs::remove_all(dir);
        AdsTest::TearDown();
    }
    /// Trusts the authorities of the asset root's bundle, as the phone does at start.
    void TrustBundleOf(const std::string& root) {
        // The root is switched just for reading the authorities, then set back so that later asset
        // loads find the fixtures again.
        bv::Resources::SetAssetRoot(root);
        std::string error;
        ASSERT_TRUE(Certificates::TrustBundled(error)) << error;
        bv::Resources::SetAssetRoot(BV_FIXTURE_DIR "/assets");
    }
    ConfigurationResult Fetch() {
        std::optional<ConfigurationOutcome> result;
        host->StartRoutine(
            RemoteConfig::FetchConfiguration("https://127.0.0.1:" + std::to_string(port) + "/config",
                                             [&](const ConfigurationOutcome& o) { result = o; }));
        // The routine advances only with engine frames. If the limit passes first, result stays
        // empty, the check fails and Fetch returns NotRequested.
        EXPECT_TRUE(bvtest::FramesUntil(
            *engine, [&] { return result.has_value(); }, 10.0));
        error = result ? result->error : "";
        return result ? result->result : ConfigurationResult::NotRequested;
    }

    std::string error;  ///< the last fetch's transport error
    fs::path dir;
    // Optional because the constructor takes the certificate and key files, which exist only after
    // MakeTestCa has run.
    std::optional<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    Host* host = nullptr;
};

TEST_F(BundledCertificates, TheConfigurationArrivesWhenTheBundleHoldsTheServersAuthority) {
    TrustBundleOf((dir / "assets").string());
    EXPECT_EQ(Fetch(), ConfigurationResult::Received);
    // Finding 45 shows that the body was parsed and stored, beyond the connection being accepted.
    EXPECT_EQ(KitPrefs::GetString("TIME_ADS"), "45");
}

TEST_F(BundledCertificates, AnAuthorityNeitherTheShippedBundleNorTheSystemHoldsIsRefused) {
    for (const bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "the game's bundle" : "the system's store");
        if (shipped)
            TrustBundleOf(BV_GAME_PAK);
        else
            Certificates::TrustSystem();
        EXPECT_EQ(bv::WebRequest::trustsOwnCertificates(), shipped);
        EXPECT_EQ(Fetch(), ConfigurationResult::Failed);
        // A server that could not be reached would give Failed too, so the error text has to show
        // that the certificate was the cause.
        EXPECT_NE(error.find("certificate"), std::string::npos) << "refused for another reason: " << error;
        EXPECT_EQ(KitPrefs::GetString("TIME_ADS"), "") << "nothing from an untrusted server is applied";
    }
}

TEST_F(BundledCertificates, AnAssetRootWithoutAuthoritiesIsReported) {
    fs::create_directories(dir / "empty");
    bv::Resources::SetAssetRoot((dir / "empty").string());
    std::string error;
    EXPECT_FALSE(Certificates::TrustBundled(error));
    EXPECT_NE(error.find("certs/ca-certificates.crt"), std::string::npos) << error;
    EXPECT_FALSE(bv::WebRequest::trustsOwnCertificates());
}

}  // namespace
