// The text forms on the conversion's hot path: hex text both ways and the bulk-dump template.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "device/plg150an_device.h"
#include "sysex/byte_buffer.h"

namespace {

constexpr int kVoiceBytes = 1832;

CByteBuffer VoiceData() {
    CByteBuffer data;
    uint8_t* bytes = data.Allocate(kVoiceBytes);
    for (int i = 0; i < kVoiceBytes; ++i) {
        bytes[i] = static_cast<uint8_t>((i * 7) & 0x7F);
    }
    return data;
}

void BM_ToHexText(benchmark::State& state) {
    const CByteBuffer data = VoiceData();
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.ToHexText());
    }
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_ToHexText);

void BM_FromHexText(benchmark::State& state) {
    const std::string text = VoiceData().ToHexText();
    for (auto _ : state) {
        CByteBuffer buffer(text);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_FromHexText);

void BM_BuildBulkDump(benchmark::State& state) {
    const CPlg150AnDevice device;
    const std::string text = VoiceData().ToHexText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(device.BuildBulkDump(0x200000, text));
    }
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_BuildBulkDump);

void BM_MemcpyVoice(benchmark::State& state) {
    const CByteBuffer data = VoiceData();
    std::vector<uint8_t> target(kVoiceBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), data.data(), kVoiceBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_MemcpyVoice);

}  // namespace
