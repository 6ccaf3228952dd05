// Preferences store cost: writes with the per-frame flush, batched writes, and reads from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

// A file store in a fresh temporary folder, removed again when the benchmark ends.
class TempStore {
public:
    TempStore() {
        std::string tmpl = (fs::temp_directory_path() / "bv_prefs_bench_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        bv::Log::SetConsoleQuiet(true);
        ok_ = !dir_.empty() && bv::Prefs::Open((dir_ / "prefs.db").string());
    }
    ~TempStore() {
        bv::Prefs::Close();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }

private:
    fs::path dir_;
    bool ok_ = false;
};

void BM_PrefsSetIntThenFlush(benchmark::State& state) {
    TempStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a temporary store");
    int i = 0;
    for (auto _ : state) {
        bv::Prefs::SetInt("score", ++i);
        benchmark::DoNotOptimize(bv::Prefs::Flush());
    }
}
// Repetitions print a median: the occasional checkpoint makes the mean alone misleading.
BENCHMARK(BM_PrefsSetIntThenFlush)->Repetitions(5)->ReportAggregatesOnly(true);

// Many keys changed in one frame, one flush: figures are per written key.
void BM_PrefsBatchedSetsThenFlush(benchmark::State& state) {
    TempStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a temporary store");
    std::vector<std::string> keys;
    for (int k = 0; k < state.range(0); ++k) keys.push_back("key." + std::to_string(k));
    int i = 0;
    for (auto _ : state) {
        ++i;
        for (const auto& key : keys) bv::Prefs::SetInt(key, i);
        benchmark::DoNotOptimize(bv::Prefs::Flush());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsBatchedSetsThenFlush)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PrefsGetIntHit(benchmark::State& state) {
    TempStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a temporary store");
    for (int k = 0; k < 1000; ++k) bv::Prefs::SetInt("key." + std::to_string(k), k);
    bv::Prefs::Flush();
    for (auto _ : state) benchmark::DoNotOptimize(bv::Prefs::GetInt("key.500", -1));
}
BENCHMARK(BM_PrefsGetIntHit);

void BM_PrefsGetStringHit(benchmark::State& state) {
    TempStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a temporary store");
    bv::Prefs::SetString("player.name", "a hero with a fairly long name");
    bv::Prefs::Flush();
    for (auto _ : state) benchmark::DoNotOptimize(bv::Prefs::GetString("player.name"));
}
BENCHMARK(BM_PrefsGetStringHit);

}  // namespace
