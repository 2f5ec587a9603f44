/*
 * Lists the output ports, or sends the dumps of one or more banks to one port. Sending goes in a
 * fixed order: choose the port, load and check the banks, open, send, close, report. The steps
 * before opening can each end the run while the port is still untouched. One running count,
 * `result.sent`, then serves both to find the first unsent item and to split the total among the
 * banks.
 */
#include "cli/send_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/bank_sending.h"
#include "cli/port_choice.h"
#include "cli/send_bank.h"
#include "cli/slot_text.h"
#include "device/plg150an_device.h"
#include "midi/midi_port_name_list.h"
#include "platform/interrupts.h"

namespace {

void PrintLine(std::ostream& err, const std::string& text) {
    err << kProgramName << ": " << text << '\n';
}

// Reads every bank; false, after a line for each that cannot be sent, when any cannot.
bool LoadBanks(const CommandOptions& options, const CMidiDevice& device,
               const CommandStreams& streams, std::vector<SendBank>& banks) {
    bool loaded = true;
    for (const std::string& argument : options.arguments) {
        // Reading a bank from a terminal would wait for someone to type it, so this is refused
        // before the stream is read.
        if (IsStandardStream(argument) && streams.inputIsTerminal) {
            PrintLine(streams.err,
                      argument + ": standard input is a terminal; send the bank through a pipe");
            loaded = false;
            continue;
        }
        SendBank bank = LoadSendBank(argument, device);
        if (!bank.failure.empty()) {
            std::string line = argument + ": " + bank.failure;
            if (bank.reason) {
                line += " (" + bank.reason.message() + ")";
            }
            PrintLine(streams.err, line);
            loaded = false;
            continue;
        }
        // Has to follow LoadSendBank, whose checks expect device number 0 in the dumps.
        SetDeviceNumber(bank.image, options.deviceNumber);
        // When all banks load, banks[b] belongs to options.arguments[b], which Items and
        // ReportBanks rely on. A skipped bank would shift the indexes, but then the result is
        // false and the caller stops.
        banks.push_back(std::move(bank));
    }
    return loaded;
}

// Flattens the banks into one list, in argument order and by ascending slot within each bank. The
// dumps are views into the banks' images, so `banks` must outlive the items and its images must
// not be resized.
std::vector<SendItem> Items(const CommandOptions& options, const std::vector<SendBank>& banks) {
    std::vector<SendItem> items;
    for (std::size_t b = 0; b < banks.size(); ++b) {
        for (const int32_t slot : banks[b].slots) {
            items.push_back({options.arguments[b], slot, SlotDump(banks[b].image, slot)});
        }
    }
    return items;
}

// One line for each bank that sending reached: how many of its voices went out, and the
// warnings about the voices it sent with a wrong checksum.
void ReportBanks(const CommandOptions& options, const std::vector<SendBank>& banks,
                 const std::string& port, std::size_t sent, std::ostream& err) {
    for (std::size_t b = 0; b < banks.size(); ++b) {
        const std::size_t count = banks[b].slots.size();
        // `sent` counts down from bank to bank. With banks of 10 and 5 voices and 12 sent, the
        // first takes 10 and the second reports "2 of 5 voices sent".
        const std::size_t done = std::min(sent, count);
        const std::string& argument = options.arguments[b];
        std::string line = argument + " -> " + port + ": ";
        line += done == count ? std::to_string(count)
                              : std::to_string(done) + " of " + std::to_string(count);
        PrintLine(err, line + (count == 1 ? " voice sent" : " voices sent"));
        for (const int32_t slot : banks[b].wrongChecksumSlots) {
            PrintLine(err, argument + ": " + WrongChecksumText(slot));
        }
        sent -= done;
        // A bank sent in part is the last one reached, so later banks get no line.
        if (done < count) {
            break;
        }
    }
}

}  // namespace

int RunPortsCommand(const CommandStreams& streams) {
    const CMidiPortNameList ports(MidiPortDirection::kOutput);
    for (unsigned i = 0; i < ports.size(); ++i) {
        streams.out << PortLine(i, ports.names()[i]) << '\n';
    }
    streams.out.flush();
    return kExitSuccess;
}

int RunSendCommand(const CommandOptions& options, const CPrintedMessageBoxes& boxes,
                   const CommandStreams& streams) {
    const CMidiPortNameList ports(MidiPortDirection::kOutput);
    // `sendPort` must hold a value here, as it is read without a test.
    const PortChoice choice = ChoosePort(ports.names(), *options.sendPort);
    if (!choice.index) {
        PrintLine(streams.err, choice.error);
        return kExitFailure;
    }
    const std::string& port = ports.names()[*choice.index];

    CPlg150AnDevice device;
    std::vector<SendBank> banks;
    if (!LoadBanks(options, device, streams, banks)) {
        return kExitFailure;
    }
    // Opened after the banks are loaded, so a bank that cannot be sent leaves the port alone.
    if (!device.midiOut.Open(*choice.index)) {
        device.midiOut.ReportError();
        return kExitFailure;
    }

    const std::vector<SendItem> items = Items(options, banks);
    SendSettings settings;
    settings.delayMs = options.delayMs;
    settings.progressBar = streams.errorIsTerminal && !options.quiet;
    settings.terminalWidth = streams.errorWidth;
    SendResult result = SendDumps(device, items, settings, streams.err);
    // A dump counts as sent once the system took it; closing the port tells whether all of them
    // also went out.
    if (!device.midiOut.Close() && result.outcome != SendOutcome::kFailed) {
        device.midiOut.ReportError();
        if (result.outcome == SendOutcome::kSent) {
            result.outcome = SendOutcome::kFailed;
        }
    }

    // Names the slot when sending failed and no message box has said why. If all dumps were taken
    // and just the close failed, `sent` equals the item count, and the last test keeps the index
    // below in range.
    if (result.outcome == SendOutcome::kFailed && !boxes.printedAny() &&
        result.sent < items.size()) {
        const SendItem& failed = items[result.sent];
        PrintLine(streams.err, port + ": " + failed.bank + ": slot " + std::to_string(failed.slot) +
                                   " was not sent");
    }
    if (!options.quiet) {
        ReportBanks(options, banks, port, result.sent, streams.err);
    }
    switch (result.outcome) {
        case SendOutcome::kSent:
            break;
        case SendOutcome::kFailed:
            return kExitFailure;
        case SendOutcome::kInterrupted:
            PrintLine(streams.err, "interrupted");
            return platform::InterruptExitStatus(platform::PendingInterrupt());
    }
    return kExitSuccess;
}
