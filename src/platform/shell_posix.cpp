#include "platform/shell_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <utility>

extern char** environ;

namespace platform {

namespace {

// How long an opening waits for the opener's verdict. An opener that still runs after this has
// started something and is taken as success.
constexpr int kOpenerVerdictMs = 5000;
constexpr std::size_t kMaxCommandOutput = 4096;
constexpr std::uintmax_t kMaxDesktopFileBytes = 1 << 20;

// Exit codes of xdg-open. The others (3, a tool it needs is missing; 4, the opening failed)
// mean that nothing on this desktop could open the link.
constexpr int kOpenerSyntaxError = 1;
constexpr int kOpenerFileMissing = 2;

// The pseudo entry for the system's browser alternative, used when no desktop entry is default.
constexpr char kBrowserAlternative[] = "x-www-browser";

ShellOutcome OutcomeOfSpawnError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ShellOutcome::kProgramMissing;
        case EACCES:
        case EPERM:
            return ShellOutcome::kAccessDenied;
        case ENOMEM:
            return ShellOutcome::kOutOfMemory;
        case ENOEXEC:
        case ELIBBAD:
            return ShellOutcome::kNotAProgram;
        default:
            return ShellOutcome::kOutOfResources;
    }
}

std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// The file actions and attributes of a spawn: standard input from /dev/null, standard error
// discarded, standard output to a descriptor or discarded, the signals a child expects at their
// defaults. Made before any fork, so that a forked child only has to spawn.
class SpawnSetup {
  public:
    // Standard output goes to `outputDescriptor`, or is discarded when it is negative.
    explicit SpawnSetup(int outputDescriptor) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        if (outputDescriptor >= 0) {
            posix_spawn_file_actions_adddup2(&actions_, outputDescriptor, 1);
        } else {
            posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_init(&attributes_);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGCHLD);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Spawns the program of `argv`, a null-terminated vector. Answers 0 or an errno value.
    int Spawn(const std::vector<char*>& argv, pid_t& pid) const {
        if (argv.size() < 2 || argv[0][0] == '\0') {
            return ENOENT;
        }
        return posix_spawnp(&pid, argv[0], &actions_, &attributes_, argv.data(), environ);
    }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// Spawns argv with the setup above. Answers 0 or an errno value.
int Spawn(const std::vector<std::string>& argv, int outputDescriptor, pid_t& pid) {
    const SpawnSetup setup(outputDescriptor);
    return setup.Spawn(ArgvPointers(argv), pid);
}

// What the watcher of an opener reports through its pipe.
struct OpenerReport {
    int spawnError;  // 0 when the opener started
    int status;      // its wait status
};

ShellOutcome OutcomeOfReport(const OpenerReport& report) {
    if (report.spawnError != 0) {
        // Without the opener nothing can open any link.
        return report.spawnError == ENOENT ? ShellOutcome::kNoHandler
                                           : OutcomeOfSpawnError(report.spawnError);
    }
    if (!WIFEXITED(report.status)) {
        return ShellOutcome::kOutOfResources;
    }
    switch (WEXITSTATUS(report.status)) {
        case 0:
            return ShellOutcome::kOpened;
        case kOpenerSyntaxError:
            return ShellOutcome::kLinkRefused;
        case kOpenerFileMissing:
            return ShellOutcome::kLinkNotFound;
        default:
            return ShellOutcome::kNoHandler;
    }
}

// An opener's verdict, read from its watcher's pipe.
class WatchedOpening : public LinkOpening {
  public:
    // Takes ownership of `readEnd`, a non-blocking descriptor.
    explicit WatchedOpening(int readEnd)
        : readEnd_(readEnd), started_(std::chrono::steady_clock::now()) {}
    ~WatchedOpening() override { CloseReadEnd(); }
    WatchedOpening(const WatchedOpening&) = delete;
    WatchedOpening& operator=(const WatchedOpening&) = delete;

    std::optional<ShellOutcome> Verdict() override {
        if (verdict_) {
            return verdict_;
        }
        OpenerReport report{};
        const ssize_t got = read(readEnd_, &report, sizeof report);
        if (got == static_cast<ssize_t>(sizeof report)) {
            verdict_ = OutcomeOfReport(report);
        } else if (got >= 0 || (errno != EAGAIN && errno != EINTR)) {
            verdict_ = ShellOutcome::kOutOfResources;  // the watcher ended without a word
        } else if (std::chrono::steady_clock::now() - started_ >=
                   std::chrono::milliseconds(kOpenerVerdictMs)) {
            verdict_ = ShellOutcome::kOpened;
        }
        if (verdict_) {
            CloseReadEnd();
        }
        return verdict_;
    }

  private:
    void CloseReadEnd() {
        if (readEnd_ >= 0) {
            close(readEnd_);
            readEnd_ = -1;
        }
    }

    int readEnd_;
    std::chrono::steady_clock::time_point started_;
    std::optional<ShellOutcome> verdict_;
};

// Starts argv through a go-between process that ends at once, so the program is adopted by the
// system and never lingers as our child; standard output as SpawnSetup takes it. The go-between
// reports the start's error through a pipe.
ShellOutcome StartAdopted(const std::vector<std::string>& argv, int outputDescriptor) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return ShellOutcome::kOutOfResources;
    }
    const pid_t between = fork();
    if (between < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return OutcomeOfSpawnError(errno);
    }
    if (between == 0) {
        close(pipeEnds[0]);
        pid_t program = 0;
        const int error = Spawn(argv, outputDescriptor, program);
        ssize_t ignored = write(pipeEnds[1], &error, sizeof error);
        (void)ignored;
        _exit(0);
    }
    close(pipeEnds[1]);
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(pipeEnds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(between, &status, 0) < 0 && errno == EINTR) {
    }
    if (got != static_cast<ssize_t>(sizeof error)) {
        return ShellOutcome::kOutOfResources;
    }
    return error == 0 ? ShellOutcome::kOpened : OutcomeOfSpawnError(error);
}

}  // namespace

// The standard output of a program started by StartAdopted, read without blocking until the
// program closes it.
class PendingOutput {
  public:
    // Starts argv; none when it cannot start.
    static std::unique_ptr<PendingOutput> Start(const std::vector<std::string>& argv) {
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            return nullptr;
        }
        const ShellOutcome started = StartAdopted(argv, pipeEnds[1]);
        close(pipeEnds[1]);
        if (started != ShellOutcome::kOpened) {
            close(pipeEnds[0]);
            return nullptr;
        }
        fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
        return std::unique_ptr<PendingOutput>(new PendingOutput(pipeEnds[0]));
    }
    ~PendingOutput() { close(readEnd_); }
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    // Takes what has arrived; true once the output is complete. An output longer than any answer
    // ends the reading at once and counts as none.
    bool Finished() {
        char chunk[512];
        for (;;) {
            const ssize_t got = read(readEnd_, chunk, sizeof chunk);
            if (got > 0) {
                output_.append(chunk, static_cast<std::size_t>(got));
                if (output_.size() > kMaxCommandOutput) {
                    output_.clear();
                    return true;
                }
                continue;
            }
            if (got < 0 && errno == EINTR) {
                continue;
            }
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    const std::string& output() const { return output_; }

  private:
    explicit PendingOutput(int readEnd) : readEnd_(readEnd) {}
    int readEnd_;
    std::string output_;
};

namespace {

std::string Trim(const std::string& text) {
    const std::string::size_type start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return {};
    }
    const std::string::size_type end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : fallback;
}

std::string Home() {
    return EnvOr("HOME", "");
}

bool ReadableSmallFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uintmax_t>(info.st_size) <= kMaxDesktopFileBytes;
}

// The value of `key` in group `group` of a desktop-style key file, or none.
std::optional<std::string> ReadKey(const std::string& path, const std::string& group,
                                   const std::string& key) {
    if (!ReadableSmallFile(path)) {
        return std::nullopt;
    }
    std::ifstream in(path);
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[" + group + "]";
            continue;
        }
        if (!inGroup) {
            continue;
        }
        const std::string::size_type equals = line.find('=');
        if (equals != std::string::npos && Trim(line.substr(0, equals)) == key) {
            return Trim(line.substr(equals + 1));
        }
    }
    return std::nullopt;
}

// Undoes the escapes of a key file's string value: \s \n \t \r \\.
std::string UnescapeValue(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out.push_back(value[i]);
            continue;
        }
        const char next = value[++i];
        switch (next) {
            case 's':
                out.push_back(' ');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case '\\':
                out.push_back('\\');
                break;
            default:
                out.push_back('\\');
                out.push_back(next);
        }
    }
    return out;
}

// The folders of a colon-separated list such as PATH, empty ones included.
std::vector<std::string> SplitFolderList(const std::string& list) {
    std::vector<std::string> folders;
    std::string::size_type start = 0;
    while (start <= list.size()) {
        const std::string::size_type colon = list.find(':', start);
        const std::string::size_type end = colon == std::string::npos ? list.size() : colon;
        folders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

std::vector<std::string> DataFolders() {
    const std::string home = Home();
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::vector<std::string> folders =
        SplitFolderList(dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share");
    folders.insert(folders.begin(),
                   EnvOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share"));
    std::erase_if(folders,
                  [](const std::string& folder) { return folder.empty() || folder[0] != '/'; });
    return folders;
}

bool SafeEntryId(const std::string& id) {
    return !id.empty() && id.front() != '.' && id.find('/') == std::string::npos;
}

bool InPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    for (const std::string& folder : SplitFolderList(path != nullptr ? path : "/usr/bin:/bin")) {
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

PosixShell::PosixShell(std::string opener) : opener_(std::move(opener)) {}

PosixShell::~PosixShell() = default;

void PosixShell::AskSettingsForBrowser() {
    if (settingsQuery_ == nullptr) {
        settingsQuery_ = PendingOutput::Start({"xdg-settings", "get", "default-web-browser"});
    }
}

std::unique_ptr<LinkOpening> PosixShell::OpenLink(const std::string& link) {
    const std::vector<std::string> argv{opener_, link};
    const std::vector<char*> pointers = ArgvPointers(argv);
    const SpawnSetup setup(-1);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return std::make_unique<DecidedOpening>(ShellOutcome::kOutOfResources);
    }
    // A go-between forks the watcher and ends at once, so the system adopts the watcher; the
    // watcher starts the opener, waits for it and writes its report.
    const pid_t between = fork();
    if (between < 0) {
        const int error = errno;
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return std::make_unique<DecidedOpening>(OutcomeOfSpawnError(error));
    }
    if (between == 0) {
        close(pipeEnds[0]);
        if (fork() == 0) {
            signal(SIGCHLD, SIG_DFL);
            OpenerReport report{0, 0};
            pid_t opener = 0;
            report.spawnError = setup.Spawn(pointers, opener);
            if (report.spawnError == 0) {
                while (waitpid(opener, &report.status, 0) < 0 && errno == EINTR) {
                }
            }
            ssize_t ignored = write(pipeEnds[1], &report, sizeof report);
            (void)ignored;
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    int status = 0;
    while (waitpid(between, &status, 0) < 0 && errno == EINTR) {
    }
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    // Should the opener fail, the default browser is wanted: its question goes out meanwhile.
    AskSettingsForBrowser();
    return std::make_unique<WatchedOpening>(pipeEnds[0]);
}

std::optional<std::string> PosixShell::DefaultWebBrowser() {
    AskSettingsForBrowser();
    if (settingsQuery_ != nullptr && settingsQuery_->Finished()) {
        settingsAnswer_ = Trim(settingsQuery_->output());
        settingsQuery_.reset();
    }
    if (SafeEntryId(settingsAnswer_)) {
        return settingsAnswer_;
    }
    const std::string home = Home();
    std::vector<std::string> lists;
    lists.push_back(EnvOr("XDG_CONFIG_HOME", home.empty() ? "" : home + "/.config") +
                    "/mimeapps.list");
    for (const std::string& folder : DataFolders()) {
        lists.push_back(folder + "/applications/mimeapps.list");
    }
    for (const std::string& list : lists) {
        for (const char* type : {"x-scheme-handler/http", "text/html"}) {
            if (const auto value = ReadKey(list, "Default Applications", type)) {
                const std::string id = Trim(value->substr(0, value->find(';')));
                if (SafeEntryId(id)) {
                    return id;
                }
            }
        }
    }
    if (InPath(kBrowserAlternative)) {
        return std::string(kBrowserAlternative);
    }
    return std::nullopt;
}

std::optional<std::string> PosixShell::OpenCommandOf(const std::string& entryId) {
    if (!SafeEntryId(entryId)) {
        return std::nullopt;
    }
    for (const std::string& folder : DataFolders()) {
        if (const auto exec =
                ReadKey(folder + "/applications/" + entryId, "Desktop Entry", "Exec")) {
            return UnescapeValue(*exec);
        }
    }
    if (entryId == kBrowserAlternative && InPath(kBrowserAlternative)) {
        return std::string(kBrowserAlternative) + " %u";
    }
    return std::nullopt;
}

ShellOutcome PosixShell::StartProgram(const std::vector<std::string>& argv) {
    return StartAdopted(argv, -1);
}

}  // namespace platform
