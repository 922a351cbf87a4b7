#pragma once
// Opens links with the desktop's handler: `xdg-open URL`, started directly with an argument
// vector (never through a shell, so nothing in the link is run as a command). Failures go to the
// log: the program missing at once, or its exit status once it has finished.
#include <sys/types.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services.h"

namespace zen {

class XdgLinkOpener : public LinkOpener {
public:
    using Logger = std::function<void(const std::string&)>;
    explicit XdgLinkOpener(Logger log, std::string program = "xdg-open") : log_(std::move(log)), program_(std::move(program)) {}
    ~XdgLinkOpener() override;

    void Open(const std::string& url) override;
    // Collects openers that have finished, without waiting; logs those that failed.
    void Reap();
    // Waits for every opener still running (at exit, and in tests).
    void WaitAll();
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    void Finished(pid_t pid, int status);
    Logger log_;
    std::string program_;
    std::vector<std::pair<pid_t, std::string>> running_;
    std::vector<std::string> opened_;
};

}  // namespace zen
