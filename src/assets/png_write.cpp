// The one place the generator compiles stb_image_write.
#include <stdexcept>

#include "assets/output.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC  // private to the generator: the web game links its own copy
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zentrel::assets {

void WritePngFile(const std::filesystem::path& path, const Canvas& canvas) {
    std::vector<std::uint8_t> rgba = canvas.ToRgba8();
    // stb's lightest search: files a little larger, written faster. Set once,
    // before any thread writes, since it is a global.
    static const bool configured = (stbi_write_png_compression_level = 5, true);
    (void)configured;
    if (!stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4, rgba.data(), canvas.Width() * 4)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace zentrel::assets
