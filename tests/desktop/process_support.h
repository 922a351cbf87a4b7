#pragma once
// Running the desktop program from a test: a private X server (Xvfb), and a child process with
// its own environment whose output is collected. Only processes started here are ever stopped.
#include <sys/types.h>
#include <string>
#include <vector>

namespace desktoptest {

class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // False with `why` when no X server can be started here. `screen` is WxHxDEPTH.
    bool Start(std::string& why, const std::string& screen = "1280x1024x24");
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct ProgramRun {
    int code = -1;  // exit status, or -1 when it did not exit by itself in time
    std::string out, err;
};

// Runs argv[0] with the environment changed by `env` ("NAME=VALUE" sets, "NAME=" with nothing
// after it removes), waiting at most `seconds`.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, int seconds);

}  // namespace desktoptest
