#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/loadable_midi.h"

namespace platform {

namespace {

// The module's place relative to the program's folder, the same in the build tree as installed.
constexpr const char* kModuleFromProgram = TARROW_MIDI_MODULE_FROM_PROGRAM;
constexpr std::size_t kMaxPathLength = 4096;

// The folder of the running program, with its trailing separator; empty when the system does not
// tell it.
std::string ProgramFolder() {
    std::vector<char> path(kMaxPathLength);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    const std::string program(path.data(), static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

}  // namespace

LoadedMidi LoadMidiSystem() {
    LoadedMidi loaded;
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        loaded.problem = "the program's own folder is unknown";
        return loaded;
    }
    void* module = dlopen((folder + kModuleFromProgram).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* problem = dlerror();
        loaded.problem = problem != nullptr ? problem : "cannot load the MIDI module";
        return loaded;
    }
    const auto entry = reinterpret_cast<MidiModuleEntry>(dlsym(module, kMidiModuleEntry));
    if (entry == nullptr) {
        loaded.problem = "the MIDI module has no entry " + std::string(kMidiModuleEntry);
        return loaded;
    }
    loaded.system.reset(entry());
    loaded.outcome = loaded.system ? MidiLoadOutcome::kLoaded : MidiLoadOutcome::kNoMidiSystem;
    return loaded;
}

}  // namespace platform
