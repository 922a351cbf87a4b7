#include "engine/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace zen {

namespace fs = std::filesystem;

namespace {

// The writer's pid in "NAME.tmp.PID[.XXXXXX]", or 0 when the entry is not such a name.
long TemporaryOwner(const std::string& entry, const std::string& name) {
    std::string prefix = name + ".tmp.";
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return 0;
    size_t i = prefix.size(), digits = i;
    while (digits < entry.size() && entry[digits] >= '0' && entry[digits] <= '9') ++digits;
    if (digits == i || digits - i > 9) return 0;
    if (digits != entry.size() && (entry[digits] != '.' || entry.size() - digits != 7)) return 0;
    return std::strtol(entry.substr(i, digits - i).c_str(), nullptr, 10);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        long pid = TemporaryOwner(e->d_name, name);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still writing
        ::unlinkat(::dirfd(d), e->d_name, 0);                                     // unlink never follows a link
    }
    ::closedir(d);
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    fs::path target(path);
    std::string folder = target.parent_path().string();
    RemoveStaleTemporaries(folder, target.filename().string());

    struct stat old {};
    bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    mode_t mask = ::umask(0);
    ::umask(mask);
    // A new file is always the owner's to read and write (some runtimes start with a umask of 0777).
    mode_t mode = replacing ? (old.st_mode & 07777) : ((0666 & ~mask) | S_IRUSR | S_IWUSR);

    std::string tmp = path + ".tmp." + std::to_string(::getpid()) + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());  // O_CREAT | O_EXCL: a planted file or link makes it fail
    if (fd < 0) {
        error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = what + ": " + std::strerror(errno);  // read before close and unlink change errno
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    if (::fchmod(fd, mode) != 0) return fail("cannot set the mode of " + tmp);
    if (replacing && ::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return fail("cannot keep the owner of " + path);
    if (!WriteAll(fd, bytes)) return fail("cannot write " + tmp);
    if (::fsync(fd) != 0) return fail("cannot flush " + tmp);  // on the disk before the rename
    int closing = fd;
    fd = -1;
    if (::close(closing) != 0) return fail("cannot write " + tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path);
    return true;
}

}  // namespace zen
