// PNG pictures: a decoded picture has the stated size, within the limit, and its pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    zen::Picture p = zen::DecodePng(bytes, &error, "fuzz.png");
    if (p.Empty()) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (p.width > zen::kMaxPictureSide || p.height > zen::kMaxPictureSide) __builtin_trap();
    if (p.rgba.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4) __builtin_trap();
    return 0;
}
