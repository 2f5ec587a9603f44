// Sending a 128-voice bank (128 bulk dumps of 1843 bytes) to a port of a running JACK server,
// with no delay, until a receiving client has every byte: through the device (SendBytes, the
// output port and the RtMidi backend) against a plain RtMidi loop that sends the same bytes. The
// server delivers only so much per cycle, so the plain loop is measured twice: back to back,
// which loses bytes, and paced as the backend paces. Besides the wall time, the CPU time of the
// sending thread shows what the framework itself costs. bench/midi_send_bench.sh runs it with a
// private server. A measurement, not a test.
#include <RtMidi.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "device/plg150an_device.h"
#include "platform/message_box_null.h"
#include "platform/midi_jack.h"
#include "platform/midi_rtmidi.h"
#include "platform/midi_send_pacer.h"
#include "sysex/byte_buffer.h"
#include "sysex/number_text.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

constexpr int kVoices = 128;
constexpr int kRuns = 5;
constexpr const char* kSinkClient = "tarrow-bench-sink";
constexpr auto kDeliveryDeadline = std::chrono::seconds(5);

std::atomic<std::size_t> delivered{0};

void Count(double, std::vector<unsigned char>* message, void*) {
    delivered += message->size();
}

void Quiet(RtMidiError::Type, const std::string&, void*) {}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Run {
    double wallMs = 0;  // from the first send until the last byte arrived (or the deadline)
    double cpuMs = 0;   // the sending thread's CPU time while it sent
    std::size_t bytes = 0;
};

// Runs `send` and waits for `total` bytes to arrive.
Run Measure(const std::function<void()>& send, std::size_t total) {
    delivered = 0;
    const Clock::time_point start = Clock::now();
    const double cpuStart = ThreadCpuMs();
    send();
    Run run;
    run.cpuMs = ThreadCpuMs() - cpuStart;
    while (delivered < total && Clock::now() - start < kDeliveryDeadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.bytes = delivered;
    // Lets a lost remainder drain before the next run.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return run;
}

Run Median(std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.wallMs < b.wallMs; });
    Run middle = runs[runs.size() / 2];
    std::vector<double> cpu;
    for (const Run& run : runs) {
        cpu.push_back(run.cpuMs);
    }
    std::sort(cpu.begin(), cpu.end());
    middle.cpuMs = cpu[cpu.size() / 2];
    return middle;
}

std::vector<Bytes> BuildBank(const CPlg150AnDevice& device) {
    std::vector<Bytes> bank;
    unsigned seed = 1;
    for (int slot = 0; slot < kVoices; ++slot) {
        std::string data;
        for (int i = 0; i < 1832; ++i) {
            seed = seed * 1103515245u + 12345u;
            data += HexBytesText(static_cast<int32_t>((seed >> 16) & 0x7F), 1);
        }
        const CByteBuffer dump(device.BuildBulkDump(0x200000 + 0x100 * slot, data));
        bank.emplace_back(dump.data(), dump.data() + dump.length());
    }
    return bank;
}

int Main() {
    const std::unique_ptr<platform::JackProbe> probe = platform::JackProbe::Connect();
    if (!probe) {
        std::puts("midi_send_bench: no JACK server runs (bench/midi_send_bench.sh starts one)");
        return 1;
    }
    RtMidiIn sink(RtMidi::UNIX_JACK, kSinkClient);
    sink.setErrorCallback(&Quiet, nullptr);
    sink.ignoreTypes(false, true, true);
    sink.setCallback(&Count, nullptr);
    sink.openVirtualPort("in");
    const std::string sinkPort = std::string(kSinkClient) + ":in";

    platform::NullMessageBoxes boxes;
    platform::InstallMessageBoxes(&boxes);
    platform::RtMidiSystem midi(platform::MidiApi::kJack);
    platform::InstallMidi(&midi);
    CPlg150AnDevice device;
    const std::vector<Bytes> bank = BuildBank(device);
    std::size_t total = 0;
    for (const Bytes& dump : bank) {
        total += dump.size();
    }

    RtMidiOut plain(RtMidi::UNIX_JACK, "tarrow-bench-plain");
    plain.setErrorCallback(&Quiet, nullptr);
    int deviceIndex = -1;
    for (unsigned port = 0; port < plain.getPortCount(); ++port) {
        if (plain.getPortName(port) == sinkPort) {
            plain.openPort(port, "out");
            deviceIndex = static_cast<int>(port);
        }
    }
    if (deviceIndex < 0 || !device.midiOut.Open(static_cast<unsigned>(deviceIndex))) {
        std::puts("midi_send_bench: cannot open the receiving port");
        return 1;
    }
    const platform::JackMidiPace pace = probe->MidiPace();

    std::vector<Run> backToBack;
    std::vector<Run> paced;
    std::vector<Run> framework;
    for (int run = 0; run < kRuns; ++run) {
        backToBack.push_back(Measure(
            [&] {
                for (const Bytes& dump : bank) {
                    plain.sendMessage(&dump);
                }
            },
            total));
        paced.push_back(Measure(
            [&] {
                platform::MidiSendPacer pacer(pace.bytesPerSecond, pace.burstBytes, Clock::now());
                for (const Bytes& dump : bank) {
                    std::this_thread::sleep_for(pacer.Reserve(dump.size(), Clock::now()));
                    plain.sendMessage(&dump);
                }
            },
            total));
        framework.push_back(Measure(
            [&] {
                for (const Bytes& dump : bank) {
                    device.SendBytes(dump.data(), static_cast<int32_t>(dump.size()));
                }
            },
            total));
    }
    const Run loss = Median(backToBack);
    const Run plainRun = Median(paced);
    const Run ours = Median(framework);
    std::printf(
        "%d dumps of %zu bytes (%zu bytes), paced at %.0f bytes a burst, %.0f bytes/s; "
        "median of %d runs\n",
        kVoices, bank.front().size(), total, pace.burstBytes, pace.bytesPerSecond, kRuns);
    std::printf(
        "plain RtMidi loop, back to back  %8.1f ms wall %7.2f ms CPU  %zu of %zu bytes "
        "arrived\n",
        loss.wallMs, loss.cpuMs, loss.bytes, total);
    std::printf(
        "plain RtMidi loop, paced         %8.1f ms wall %7.2f ms CPU  %zu of %zu bytes "
        "arrived\n",
        plainRun.wallMs, plainRun.cpuMs, plainRun.bytes, total);
    std::printf(
        "device SendBytes (our backend)   %8.1f ms wall %7.2f ms CPU  %zu of %zu bytes "
        "arrived\n",
        ours.wallMs, ours.cpuMs, ours.bytes, total);
    std::printf("device / paced plain loop: %.2fx wall, %.2fx CPU (target: at most 2x)\n",
                ours.wallMs / plainRun.wallMs, ours.cpuMs / plainRun.cpuMs);
    platform::InstallMidi(nullptr);
    platform::InstallMessageBoxes(nullptr);
    return 0;
}

}  // namespace

int main() {
    try {
        return Main();
    } catch (const std::exception& error) {
        std::printf("midi_send_bench: %s\n", error.what());
        return 1;
    }
}
