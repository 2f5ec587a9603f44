// Constructing the PLG150-AN device: data folder, embedded database, parameter block and voice
// banks, as every program start does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "device/plg150an_device.h"

namespace {

void BM_ConstructDevice(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tarrow-bench-data";
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    for (auto _ : state) {
        auto device = std::make_unique<CPlg150AnDevice>();
        benchmark::DoNotOptimize(device->voiceBanks.TotalNames());
        // Only the construction is measured; tearing the device down happens off the clock.
        state.PauseTiming();
        device.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConstructDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
