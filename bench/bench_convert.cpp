// Converting a whole bank in memory (parse + ConvertToAns into a reused image), against a plain
// copy of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "convert/ans_conversion.h"
#include "device/plg150an_device.h"
#include "sysex/byte_buffer.h"
#include "sysex/checksum.h"
#include "sysex/sysex_message_list.h"

namespace {

// The bytes after a bank file's header: 128 voice bulk dumps of `dataSize` data bytes each.
CByteBuffer BankBytes(int32_t dataSize) {
    std::vector<uint8_t> bytes;
    // Each slot's message is built in its own buffer, then appended, so the bank is 128 complete
    // dumps back to back.
    for (int32_t slot = 0; slot < ans_layout::kSlotCount; ++slot) {
        CByteBuffer message;
        uint8_t* m =
            message.Allocate(static_cast<uint32_t>(dataSize + CSysExMessage::kBulkOverhead));
        // The data size is split into two 7-bit halves, high half first, because bytes inside a
        // SysEx message must stay below 0x80: 1832 becomes 14 and 40 (14 * 128 + 40), 296 becomes
        // 2 and 40.
        const uint8_t head[] = {0xF0,
                                0x43,
                                0x00,
                                0x5C,
                                static_cast<uint8_t>(dataSize >> 7),
                                static_cast<uint8_t>(dataSize & 0x7F),
                                0x20,
                                static_cast<uint8_t>(slot),
                                0x00};
        std::memcpy(m, head, sizeof head);
        for (int32_t i = 0; i < dataSize; ++i) {
            // The mask keeps every value a legal data byte, and adding the slot makes neighbouring
            // voices differ.
            m[CSysExMessage::kBulkPayloadIndex + i] = static_cast<uint8_t>((slot + i) & 0x7F);
        }
        m[message.length() - 1] = 0xF7;
        // Has to follow the fill loop, since the sum depends on the data, and precede the copy
        // into the bank.
        WriteSysExChecksum(message, CSysExMessage::kBulkChecksumStart);
        bytes.insert(bytes.end(), m, m + message.length());
    }
    CByteBuffer buffer;
    buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return buffer;
}

void Convert(benchmark::State& state, int32_t dataSize) {
    // Built once outside the loop, so loading its database stays out of the timing.
    const CPlg150AnDevice device;
    const CByteBuffer bank = BankBytes(dataSize);
    // One image for every bank, as each worker of tarrow-convert keeps one.
    AnsImage image;
    for (auto _ : state) {
        CSysExMessageList list;
        list.ParseMessages(bank, device, false);
        ConvertToAns(list, device, image);
        benchmark::DoNotOptimize(image.bytes.data());
    }
    // The rate counts bank bytes read, not image bytes written: 128 * 1843 = 235904 a pass for
    // long voices.
    state.SetBytesProcessed(state.iterations() * bank.length());
}

void BM_ConvertShortVoices(benchmark::State& state) {
    Convert(state, 296);
}
void BM_ConvertLongVoices(benchmark::State& state) {
    Convert(state, 1832);
}

void Copy(benchmark::State& state, int32_t dataSize) {
    const CByteBuffer bank = BankBytes(dataSize);
    std::vector<uint8_t> out(static_cast<std::size_t>(ans_layout::kFileSize));
    for (auto _ : state) {
        // Taking the smaller size keeps the copy inside both buffers.
        std::memcpy(out.data(), bank.data(), std::min<std::size_t>(out.size(), bank.length()));
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bank.length());
}

void BM_MemcpyShortBank(benchmark::State& state) {
    Copy(state, 296);
}
void BM_MemcpyLongBank(benchmark::State& state) {
    Copy(state, 1832);
}

BENCHMARK(BM_ConvertShortVoices);
BENCHMARK(BM_ConvertLongVoices);
BENCHMARK(BM_MemcpyShortBank);
BENCHMARK(BM_MemcpyLongBank);

}  // namespace
