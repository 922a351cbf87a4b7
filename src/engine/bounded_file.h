#pragma once
// Reading a whole file that comes from outside: only a regular file (a FIFO would block for ever,
// a device never ends) and only up to a stated size, so a wrong path cannot hang or flood the game.
#include <cstddef>
#include <string>

namespace zen {

enum class ReadResult { Ok, Missing, NotAFile, Unreadable, TooLarge };

struct ReadLimits {
    size_t maxBytes = 1 << 20;
    bool allowStreams = false;  // pipes and FIFOs too (a script fed through `<(...)`), still capped
};

// Reads all of `path` into `bytes`. On failure `error` says what is wrong and names the path.
ReadResult ReadBoundedFile(const std::string& path, const ReadLimits& limits, std::string& bytes, std::string& error);

// A byte count as a reader would say it: "1 MiB", "512 KiB", "300 bytes".
std::string SizeText(size_t bytes);

}  // namespace zen
