/*
 * Runs the port listing or the sending with a freshly loaded MIDI system and a message-box service
 * that prints, both installed just for the length of that command. A failed load ends with one
 * line on the error stream and the failure status, before anything is installed.
 */
#include "cli/midi_command.h"

#include "cli/printed_message_boxes.h"
#include "cli/send_command.h"
#include "platform/loadable_midi.h"

int RunMidiCommand(const CommandOptions& options, const CommandStreams& streams) {
    const platform::LoadedMidi midi = platform::LoadMidiSystem();
    switch (midi.outcome) {
        case platform::MidiLoadOutcome::kLoaded:
            break;
        case platform::MidiLoadOutcome::kNoMidiSystem:
            streams.err << kProgramName
                        << ": no MIDI system: neither the ALSA sequencer nor a JACK server is "
                           "running\n";
            return kExitFailure;
        case platform::MidiLoadOutcome::kNoModule:
            streams.err << kProgramName << ": MIDI is not available (" << midi.problem << ")\n";
            return kExitFailure;
    }
    CPrintedMessageBoxes boxes(streams.err, streams.errorIsTerminal);
    // `midi` and `boxes` stay owned by this function, so both services are uninstalled below
    // before these objects are destroyed.
    platform::InstallMidi(midi.system.get());
    platform::InstallMessageBoxes(&boxes);
    const int status =
        options.ports ? RunPortsCommand(streams) : RunSendCommand(options, boxes, streams);
    platform::InstallMessageBoxes(nullptr);
    platform::InstallMidi(nullptr);
    return status;
}
