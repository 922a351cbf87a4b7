// settings.txt: any bytes give a value map and at most one problem line, never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/common/settings_file.h"

namespace {

// The reader takes a path: each input goes through one file of this run's own, removed at the end.
struct RunFile {
    std::string path = "/tmp/zentrel-fuzz-settings-" + std::to_string(::getpid()) + ".txt";
    ~RunFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const RunFile file;
    const std::string& path = file.path;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    zen::SettingsFile settings(path);
    (void)settings.Get("store_web_page");
    if (settings.Problem().find('\n') != std::string::npos) __builtin_trap();  // one line for the log
    return 0;
}
