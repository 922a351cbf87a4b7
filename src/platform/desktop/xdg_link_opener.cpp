/*
 * Starts a handler process for each link without waiting for it, and keeps its pid and link in
 * running_ until its exit is collected. Reap polls and WaitAll blocks; both hand an ended process
 * to Finished, which logs a failure and drops the entry.
 */
#include "platform/desktop/xdg_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace zen {

// Does not wait: an opener still running goes unlogged unless WaitAll was called first.
XdgLinkOpener::~XdgLinkOpener() { Reap(); }

void XdgLinkOpener::Open(const std::string& url) {
    opened_.push_back(url);
    std::vector<char*> argv{program_.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns the error number instead of setting errno, so err is what strerror needs.
    int err = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        if (log_) log_("cannot open " + url + ": " + program_ + ": " + std::strerror(err));
        return;
    }
    running_.emplace_back(pid, url);
}

void XdgLinkOpener::Finished(pid_t pid, int status) {
    for (auto it = running_.begin(); it != running_.end(); ++it) {
        if (it->first != pid) continue;
        bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && log_) {
            std::string how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                : "signal " + std::to_string(WTERMSIG(status));
            log_(program_ + " could not open " + it->second + " (" + how + ")");
        }
        running_.erase(it);
        return;
    }
}

void XdgLinkOpener::Reap() {
    for (size_t i = 0; i < running_.size();) {
        int status = 0;
        pid_t pid = running_[i].first;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // Zero means still running. Removal leaves i alone, since the next entry slides into its
        // place.
        if (r == pid) Finished(pid, status);
        else if (r < 0) running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

void XdgLinkOpener::WaitAll() {
    while (!running_.empty()) {
        int status = 0;
        pid_t pid = running_.front().first;
        if (waitpid(pid, &status, 0) == pid) Finished(pid, status);
        else running_.erase(running_.begin());
    }
}

}  // namespace zen
