#include "platform/common/image_codec.h"

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zen {

static Picture FromStb(unsigned char* data, int w, int h) {
    Picture p;
    if (!data) return p;
    p.width = w;
    p.height = h;
    p.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return p;
}

Picture DecodePngFile(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);  // sets w and h: read them after
    return FromStb(data, w, h);
}

Picture DecodePng(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    return FromStb(data, w, h);
}

static void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* b = static_cast<uint8_t*>(data);
    out->insert(out->end(), b, b + size);
}

std::vector<uint8_t> EncodePng(const Picture& p) {
    std::vector<uint8_t> out;
    if (p.Empty()) return out;
    if (!stbi_write_png_to_func(Append, &out, p.width, p.height, 4, p.rgba.data(), p.width * 4)) out.clear();
    return out;
}

}  // namespace zen
