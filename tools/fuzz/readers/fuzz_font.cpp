// TrueType fonts: the check and the bake either give an atlas or one message, never a read outside
// the file (AddressSanitizer) or an abort.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/font_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> ttf(data, data + size);
    zen::FontAtlas atlas;
    std::string error;
    bool ok = atlas.LoadBytes(ttf, "fuzz.ttf", error);
    if (!ok && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
    if (ok) (void)atlas.Measure("Zentrel 123", 32);
    return 0;
}
