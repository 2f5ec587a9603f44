#pragma once

// The shell of a program that opens no links: nothing is opened or started, no browser known.

#include "platform/shell.h"

namespace platform {

class NullShell : public ShellService {
  public:
    std::unique_ptr<LinkOpening> OpenLink(const std::string&) override {
        return std::make_unique<DecidedOpening>(ShellOutcome::kNoHandler);
    }
    std::optional<std::string> DefaultWebBrowser() override { return std::nullopt; }
    std::optional<std::string> OpenCommandOf(const std::string&) override { return std::nullopt; }
    ShellOutcome StartProgram(const std::vector<std::string>&) override {
        return ShellOutcome::kProgramMissing;
    }
};

}  // namespace platform
