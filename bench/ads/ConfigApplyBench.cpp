// Applying a remote configuration file of 10,000 key=value lines (target: well under 20 ms),
// alone and with the store's write-back that ends the frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ads/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

std::string ConfigFile(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        switch (i % 4) {
            case 0:
                text += "Android_Admob_Weight" + std::to_string(i) + " = " + std::to_string(i % 7) + "\n";
                break;
            case 1:
                text += "EVA_INTER_" + std::to_string(i) + "=start, restart, next\r\n";
                break;
            case 2:
                text += "  KEY_" + std::to_string(i) + "  =  value " + std::to_string(i) + "  \n";
                break;
            default:
                text += "TIME_ADS=" + std::to_string(i % 60) + "\n";
                break;
        }
    }
    return text;
}

void BM_ApplyConfigurationFile(benchmark::State& state) {
    bv::Log::SetConsoleQuiet(true);
    bv::Prefs::Open(":memory:");
    const std::string file = ConfigFile(static_cast<int>(state.range(0)));
    // The store stays open across iterations and nothing is flushed here, so from the second pass
    // on the same keys and values are applied again.
    for (auto _ : state) {
        const auto applied = Brawlvane::Ads::RemoteConfig::ApplyConfigurationFile(file);
        benchmark::DoNotOptimize(applied.stored);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
    state.counters["lines"] = static_cast<double>(state.range(0));
    bv::Prefs::Close();
}
BENCHMARK(BM_ApplyConfigurationFile)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first file of a launch on a real database: every key new, then one flush to disk.
void BM_ApplyAndFlushToDisk(benchmark::State& state) {
    bv::Log::SetConsoleQuiet(true);
    const auto path = std::filesystem::temp_directory_path() / "bv_bench_ads_config.db";
    const std::string file = ConfigFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The -wal and -shm files are SQLite's companions to the database and must go with it, or
        // an old log could meet a new file. Removing a file that does not exist is not an error,
        // which covers the first iteration.
        std::filesystem::remove(path);
        std::filesystem::remove(path.string() + "-wal");
        std::filesystem::remove(path.string() + "-shm");
        bv::Prefs::Open(path.string());
        state.ResumeTiming();
        Brawlvane::Ads::RemoteConfig::ApplyConfigurationFile(file);
        benchmark::DoNotOptimize(bv::Prefs::Flush());
        // Closing stays off the clock, and it has to come before the next iteration deletes the
        // files.
        state.PauseTiming();
        bv::Prefs::Close();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}
BENCHMARK(BM_ApplyAndFlushToDisk)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
