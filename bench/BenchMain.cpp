// A benchmark binary's entry: the types of the library it measures are registered first.
#include <benchmark/benchmark.h>

#include "engine/base/Registration.h"

BV_LIBRARY_REGISTRATION(BV_BENCH_LIBRARY);

int main(int argc, char** argv) {
    BV_REGISTER_LIBRARY(BV_BENCH_LIBRARY);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
