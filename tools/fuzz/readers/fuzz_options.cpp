// Command-line options: the first line of the input is the option's name, the rest its value.
#include <cstdint>
#include <string>

#include "platform/common/launch_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t cut = text.find('\n');
    std::string name = cut == std::string::npos ? text : text.substr(0, cut);
    std::string value = cut == std::string::npos ? "" : text.substr(cut + 1);
    for (const std::string& n : {name, "--" + name}) {
        if (!zen::IsLaunchOption(n)) continue;
        zen::LaunchOptions o;
        std::string error;
        if (!zen::ParseLaunchOption(n, value, o, error) && error.empty()) __builtin_trap();  // a refusal says why
        if (o.width <= 0 || o.height <= 0) __builtin_trap();
    }
    return 0;
}
