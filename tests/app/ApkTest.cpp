// The APK shell scripts/apk packs, read back with the Android tools: the manifest the phone's installer
// reads, the bundle stored whole at a 4-byte boundary (the game reads it in place), and the signature.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Trailing newlines go first, otherwise the last line would be empty: "packing\n/tmp/a.apk\n"
// gives "/tmp/a.apk". Text without a newline is returned whole, and empty text stays empty.
std::string LastLine(const std::string& text) {
    std::string s = text;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    const auto at = s.rfind('\n');
    return at == std::string::npos ? s : s.substr(at + 1);
}

// Reads the whole file and then cuts the slice. The offset check is needed because substr throws
// when it starts past the end; a size that runs too far is clipped. A file that cannot be opened
// gives an empty string.
std::string Bytes(const fs::path& p, std::size_t offset = 0, std::size_t size = std::string::npos) {
    std::ifstream in(p, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return offset > all.size() ? std::string() : all.substr(offset, size);
}

/// Runs scripts/apk into a fresh folder; the APK's path, or empty (with the failure reported).
fs::path MakeApk(const fs::path& out, const std::string& extra = "") {
    fs::remove_all(out);
    const bvtest::RunResult made = bvtest::RunCommand(std::string(BV_SOURCE_DIR) + "/scripts/apk --pak " +
                                                      BV_GAME_PAK + " --out " + out.string() + extra);
    EXPECT_EQ(made.status, 0) << made.output;
    // The script's last line of output is taken as the path of the APK, so anything it prints
    // after that path would break both tests.
    fs::path apk = LastLine(made.output);
    if (made.status != 0 || !fs::is_regular_file(apk)) {
        ADD_FAILURE() << "the last line names no APK: " << made.output;
        return {};
    }
    return apk;
}

TEST(ApkShell, ManifestStoredAlignedBundleAndDebugSignature) {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which MakeApk deletes before packing.
    const fs::path out = fs::path(::testing::TempDir()) / ("bv_apk_" + std::to_string(getpid()));
    const fs::path apk = MakeApk(out);
    ASSERT_FALSE(apk.empty());

    const std::string badging = bvtest::RunCommand("aapt dump badging " + apk.string()).output;
    for (const char* want : {
             "package: name='com.brawlvane.game' versionCode='1' versionName='0.1.0'",
             "sdkVersion:'24'",
             "uses-gl-es: '0x30000'",
             "uses-permission: name='android.permission.INTERNET'",
             "launchable-activity: name='com.brawlvane.game.BrawlvaneActivity'",
             "uses-feature: name='android.hardware.screen.landscape'",
         })
        EXPECT_NE(badging.find(want), std::string::npos) << want << "\n" << badging;
    // The GL ES 3.0 feature is required, not merely wanted; the activity keeps to landscape either way up.
    const std::string manifest =
        bvtest::RunCommand("aapt dump xmltree " + apk.string() + " AndroidManifest.xml").output;
    EXPECT_EQ(badging.find("uses-feature-not-required: name='android.hardware.opengles"), std::string::npos);
    EXPECT_NE(manifest.find("android:screenOrientation(0x0101001e)=(type 0x10)0x6"), std::string::npos)
        << manifest;

    // Stored, at a 4-byte boundary, byte for byte the bundle.
    const std::string aligned = bvtest::RunCommand("zipalign -c -v 4 " + apk.string()).output;
    std::istringstream lines(aligned);
    std::string line;
    // Stays at -1 unless a matching row is found, which the ASSERT below turns into a failure
    // before the value is used as an offset.
    long offset = -1;
    while (std::getline(lines, line))
        if (line.find(" assets/game.pak (OK)") != std::string::npos) offset = std::stol(line);
    ASSERT_GE(offset, 0) << "assets/game.pak is not stored aligned:\n" << aligned;
    EXPECT_EQ(offset % 4, 0);
    const std::string pak = Bytes(BV_GAME_PAK);
    // The offset points at the data itself, past the zip entry's header, so the bytes compare
    // directly with the bundle. Comparing inside EXPECT_TRUE keeps a mismatch from printing two
    // whole binaries.
    EXPECT_TRUE(Bytes(apk, static_cast<std::size_t>(offset), pak.size()) == pak)
        << "the stored bundle differs from game.pak";

    const bvtest::RunResult verified = bvtest::RunCommand("apksigner verify --print-certs " + apk.string());
    // apksigner exits with a non-zero status when the signature does not verify; the certificate's
    // name is checked separately in its output.
    EXPECT_EQ(verified.status, 0) << verified.output;
    EXPECT_NE(verified.output.find("CN=Brawlvane Debug"), std::string::npos) << verified.output;
    EXPECT_EQ(bvtest::RunCommand("aapt list " + apk.string()).output.find("classes.dex"), std::string::npos)
        << "the shell has no code of its own";
    fs::remove_all(out);
}

TEST(ApkShell, CodeAndNativeLibrariesFromTheSdkMachineGoInStored) {
    const fs::path out = fs::path(::testing::TempDir()) / ("bv_apk_native_" + std::to_string(getpid()));
    // The inputs sit beside the output folder and not in it, because MakeApk removes that folder
    // before the script runs.
    const fs::path native = out.string() + "_parts";
    fs::create_directories(native / "lib/arm64-v8a");
    std::ofstream(native / "classes.dex", std::ios::binary) << std::string(4096, '\0');
    // Zeros are enough, as the test looks only at how the entries are packed and never loads them.
    // Both streams are temporaries, so the files are complete before the script reads them.
    std::ofstream(native / "lib/arm64-v8a/libbrawlvane.so", std::ios::binary) << std::string(8192, '\0');
    const fs::path apk = MakeApk(out, " --native " + native.string());
    ASSERT_FALSE(apk.empty());
    EXPECT_NE(bvtest::RunCommand("aapt dump badging " + apk.string()).output.find("native-code: 'arm64-v8a'"),
              std::string::npos);
    const std::string list = bvtest::RunCommand("aapt list -v " + apk.string()).output;
    std::istringstream lines(list);
    std::string line;
    bool dex = false, library = false;
    while (std::getline(lines, line)) {
        // The name ends each row, and the leading space makes it match the full entry name, so a
        // classes.dex inside a folder does not count.
        dex = dex || line.ends_with(" classes.dex");
        // The flag stays false both when the library has no row and when its row shows another
        // method than Stored, so a single check covers the two cases.
        if (line.ends_with(" lib/arm64-v8a/libbrawlvane.so"))
            library = line.find("Stored") != std::string::npos;
    }
    EXPECT_TRUE(dex);
    EXPECT_TRUE(library) << "the library is deflated or missing:\n" << list;
    fs::remove_all(out);
    fs::remove_all(native);
}

}  // namespace
