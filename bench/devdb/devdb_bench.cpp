// Loading the embedded device database and building the voice banks from it, as the device does
// at construction.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "devdb/ini_database.h"
#include "devdb/patch_bank_list.h"

namespace {

constexpr int kDatabaseId = 150;

// A data folder that holds no cache files, so the USER bank's cache is looked for and not found.
std::string DataFolderWithoutCaches() {
    return (std::filesystem::temp_directory_path() / "tarrow-bench-no-such-folder").string();
}

void BM_LoadEmbeddedDatabase(benchmark::State& state) {
    for (auto _ : state) {
        CIniDatabase database;
        database.LoadFromResource(kDatabaseId);
        benchmark::DoNotOptimize(database.sections().size());
    }
}
BENCHMARK(BM_LoadEmbeddedDatabase)->Unit(benchmark::kMillisecond);

void BM_BuildVoiceBanks(benchmark::State& state) {
    CIniDatabase database;
    database.LoadFromResource(kDatabaseId);
    const std::string folder = DataFolderWithoutCaches();
    CPatchBankList voices;
    for (auto _ : state) {
        voices.Rebuild(database, folder, "VOICES");
        benchmark::DoNotOptimize(voices.TotalNames());
    }
}
BENCHMARK(BM_BuildVoiceBanks)->Unit(benchmark::kMicrosecond);

}  // namespace
