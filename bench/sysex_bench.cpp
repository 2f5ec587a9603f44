// The text forms on the conversion's hot path: hex text both ways and the bulk-dump template.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/plg150an_device.h"
#include "sysex/byte_buffer.h"
#include "sysex/hex_text.h"

namespace {

constexpr int kVoiceBytes = 1832;

CByteBuffer VoiceData() {
    CByteBuffer data;
    uint8_t* bytes = data.Allocate(kVoiceBytes);
    // Since 7 and 128 share no factor, the pattern runs through all 128 data values before it
    // repeats: 0, 7, 14 and so on to 126, then 5.
    for (int i = 0; i < kVoiceBytes; ++i) {
        bytes[i] = static_cast<uint8_t>((i * 7) & 0x7F);
    }
    return data;
}

void BM_ToHexText(benchmark::State& state) {
    const CByteBuffer data = VoiceData();
    for (auto _ : state) {
        // The returned string is made anew each pass, so its allocation is part of the measured
        // cost.
        benchmark::DoNotOptimize(data.ToHexText());
    }
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_ToHexText);

void BM_FromHexText(benchmark::State& state) {
    // The text is prepared before the loop, which leaves only the parsing and the buffer's own
    // storage to be timed.
    const std::string text = VoiceData().ToHexText();
    for (auto _ : state) {
        CByteBuffer buffer(text);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_FromHexText);

// The voice's text written otherwise: 16 tokens a line with CR LF, or every byte as a
// one-digit token (its low digit), which only the scalar reader takes.
std::string VoiceLines() {
    const std::string text = VoiceData().ToHexText();
    std::string lines;
    // A token and its blank take 3 characters, so 48 hold 16 tokens; taking 47 leaves out the
    // blank that CR LF replaces. The 1832 bytes give 114 full lines and a last one of 8 tokens,
    // where substr stops at the end of the text.
    for (std::size_t i = 0; i < text.size(); i += 48) {
        lines += text.substr(i, 47) + "\r\n";
    }
    return lines;
}

std::string VoiceShortTokens() {
    const std::string text = VoiceData().ToHexText();
    std::string tokens;
    // Starts at the low digit of the first pair and steps over one pair and its blank: "00 07"
    // becomes "0 7 ". The values change but the token count stays 1832.
    for (std::size_t i = 1; i < text.size(); i += 3) {
        tokens += text[i];
        tokens += ' ';
    }
    return tokens;
}

void BM_FromHexTextLines(benchmark::State& state) {
    const std::string text = VoiceLines();
    for (auto _ : state) {
        CByteBuffer buffer(text);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_FromHexTextLines);

void BM_FromHexTextShortTokens(benchmark::State& state) {
    const std::string text = VoiceShortTokens();
    for (auto _ : state) {
        CByteBuffer buffer(text);
        benchmark::DoNotOptimize(buffer.data());
    }
    // Counts decoded bytes rather than characters, so the rate compares directly with the
    // two-digit forms.
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_FromHexTextShortTokens);

void BM_CountBytes(benchmark::State& state) {
    const std::string text = VoiceData().ToHexText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(hex_text::CountBytes(text));
    }
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_CountBytes);

void BM_BuildBulkDump(benchmark::State& state) {
    const CPlg150AnDevice device;
    const std::string text = VoiceData().ToHexText();
    for (auto _ : state) {
        // The address is that of slot 0; each further slot would add 0x100.
        benchmark::DoNotOptimize(device.BuildBulkDump(0x200000, text));
    }
    state.SetBytesProcessed(state.iterations() * kVoiceBytes);
}
BENCHMARK(BM_BuildBulkDump);

// The lower bound for the text forms: the same 1832 bytes moved without any conversion.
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
