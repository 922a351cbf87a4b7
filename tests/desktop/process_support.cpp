/*
 * Starts child processes for the tests and makes sure each one it started is waited for. The X
 * server lives as long as its object: it is spawned with a pipe, reports its display number
 * through it, and is ended by the destructor. A program run is a single call: the child gets a
 * merged environment and writes to temporary files, which are read back and deleted once it has
 * exited or been killed at the deadline. Both spawns pass arrays of pointers into local strings,
 * so those strings must stay in place until the spawn returns.
 */
#include "process_support.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktoptest {

namespace fs = std::filesystem;

namespace {

// Lays the changes over a copy of this process's environment, which itself stays as it was. The
// map keeps one value for each name, so the last change to a name wins.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        auto eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (auto& c : changes) {
        auto eq = c.find('=');
        // In "HOME=" the sign is at 4 and the size is 5, so nothing follows it and the name is
        // removed.
        if (eq + 1 == c.size()) env.erase(c.substr(0, eq));
        else env[c.substr(0, eq)] = c.substr(eq + 1);
    }
    std::vector<std::string> out;
    for (auto& [k, v] : env) out.push_back(k + "=" + v);
    return out;
}

// The result points into the given strings, so they must outlive it and not be altered while it is
// used. The closing null marks the end of the list for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// A file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

bool XServer::Start(std::string& why, const std::string& screen) {
    int fds[2];
    if (::pipe(fds) != 0) {
        why = "no pipe";
        return false;
    }
    std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"};
    auto argv = Pointers(args);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The child needs only the writing end, whose number it is given on its command line.
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    int err = posix_spawnp(&pid_, "Xvfb", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    if (err != 0) {
        ::close(fds[0]);
        // The pid is not dependable after a failed spawn; -1 keeps the destructor from signalling
        // anything.
        pid_ = -1;
        why = std::string("Xvfb cannot be started: ") + std::strerror(err);
        return false;
    }
    // Xvfb writes the display number it took once it is ready for clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The number may arrive in pieces, so only the newline shows it is complete. Polling for 200
    // ms at a time lets the 15 s deadline be checked even when nothing arrives.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        if (::poll(&p, 1, 200) <= 0) continue;
        char buf[32];
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        // A read of 0 means Xvfb has gone. This works because the parent has already closed its
        // own copy of the writing end; otherwise the pipe would stay open and the loop would run
        // to its deadline.
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    // The pid is kept on this failure, so the destructor still stops a server that started but
    // never answered.
    if (number.find('\n') == std::string::npos) {
        why = "Xvfb did not report a display";
        return false;
    }
    // A report of "99" and a newline becomes ":99".
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

// Waiting after the signal collects the exit status, so no zombie process is left behind.
XServer::~XServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

ProgramRun RunProgram(const std::vector<std::string>& argvIn, const std::vector<std::string>& env, int seconds) {
    ProgramRun run;
    static int serial = 0;
    // The process id separates test programs running side by side, and the serial separates runs
    // within one of them.
    fs::path base = fs::temp_directory_path() / ("zentrel-run-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::string outPath = base.string() + ".out", errPath = base.string() + ".err";
    std::vector<std::string> args = argvIn;
    auto argv = Pointers(args);
    auto envStrings = MergedEnvironment(env);
    auto envp = Pointers(envStrings);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    // Output goes to files because nobody reads it while the child runs; a full pipe would block
    // the child until the deadline.
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // Unlike the Xvfb spawn this does not search PATH, so the first argument must be a path to the
    // program.
    int err = posix_spawn(&pid, args[0].c_str(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (err != 0) {
        run.err = std::string("cannot start ") + args[0] + ": " + std::strerror(err);
        return run;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (true) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            // A child ended by a signal has no exit status and gives -1, the same as one that ran
            // out of time.
            run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        // The code keeps its initial -1 here. The child is waited for after the kill, so it is no
        // longer writing when its files are read, and what it wrote before the deadline is still
        // returned.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return run;
}

}  // namespace desktoptest
