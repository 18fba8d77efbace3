#include "BenchMain.h"

#include <benchmark/benchmark.h>

// The main of every benchmark binary: registration first, as in the programs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    varn::bench::RegisterTypesUnderTest();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
