/*
 * Reads a whole file into a string under a size cap. The path is opened first and the open
 * descriptor is then examined, so the checks and the reads concern the same file even if the path
 * is replaced meanwhile. Failures after the open leave the string empty and the error text set;
 * success leaves the error text alone.
 */
#include "engine/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace zen {

// Uses a larger unit only when it divides evenly: 1572864 gives "1536 KiB", while 1536 gives "1536
// bytes".
std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

namespace {

// Closes the descriptor on every return path of the read below.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

ReadResult ReadBoundedFile(const std::string& path, const ReadLimits& limits, std::string& bytes, std::string& error) {
    bytes.clear();
    // Non-blocking open: a FIFO without a writer would otherwise stop the game here.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.fd < 0) {
        // Saved first, since building the message may change errno.
        int e = errno;
        error = path + ": " + std::strerror(e);
        return e == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        error = path + ": " + std::strerror(errno);
        return ReadResult::Unreadable;
    }
    bool stream = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
    if (S_ISDIR(st.st_mode)) {
        error = path + " is a directory, not a file";
        return ReadResult::NotAFile;
    }
    if (!S_ISREG(st.st_mode) && !(stream && limits.allowStreams)) {
        error = path + " is not a regular file";
        return ReadResult::NotAFile;
    }
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limits.maxBytes) {
        error = path + " is larger than " + SizeText(limits.maxBytes);
        return ReadResult::TooLarge;
    }
    // Left non-blocking, a read while the writer is connected but has sent nothing would fail with
    // EAGAIN and end as Unreadable.
    if (stream) ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);  // now wait for its writer
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = path + ": " + std::strerror(errno);
            bytes.clear();
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        // Checked before appending, so the string never exceeds the cap. With a cap of 100000,
        // reads of 65536 and then 40000 bytes would make 105536 and fail; exactly 100000 passes.
        if (bytes.size() + static_cast<size_t>(n) > limits.maxBytes) {  // grew while read, or a stream
            error = path + " is larger than " + SizeText(limits.maxBytes);
            bytes.clear();
            return ReadResult::TooLarge;
        }
        bytes.append(buf, static_cast<size_t>(n));
    }
    return ReadResult::Ok;
}

}  // namespace zen
