/*
 * Turns PNG bytes into four-channel pictures and back, with stb doing the format work and its
 * implementation compiled here. Both decoding entry points end in one shared routine, which checks
 * the file's size, header and chunk lengths before stb may allocate on their word. Refusals come
 * back as an empty picture plus an optional message.
 */
#include "platform/common/image_codec.h"

#include <cstring>

#include "engine/bounded_file.h"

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

// Takes over stb's buffer: the pixels are copied out and the buffer freed here, so the caller must
// not touch it again. Four bytes a pixel matches the channel count Decode requests.
static Picture FromStb(unsigned char* data, int w, int h) {
    Picture p;
    if (!data) return p;
    p.width = w;
    p.height = h;
    p.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return p;
}

static Picture Decode(const uint8_t* bytes, size_t size, std::string* error, const std::string& what) {
    auto fail = [&](const std::string& why) {
        if (error) *error = what + ": " + why;
        return Picture{};
    };
    if (size > kMaxPngFileBytes) return fail("larger than " + SizeText(kMaxPngFileBytes));
    // The header first: a few bytes can declare a picture of gigabytes.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach through the height: 8 of signature, 4 of length, 4 of type, 4 of width, 4 of
    // height. Testing the size first keeps the later reads in bounds.
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return fail("not a PNG picture");
    auto be32 = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    uint32_t declaredW = be32(16), declaredH = be32(20);
    if (declaredW > kMaxPictureSide || declaredH > kMaxPictureSide)
        return fail("the picture is " + std::to_string(declaredW) + " x " + std::to_string(declaredH) + ", larger than the " +
                    std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) + " the game can use");
    // Every chunk must fit in the file: the decoder sizes its buffer for the image data from the
    // chunks' own lengths, so a file of a hundred bytes could otherwise ask for gigabytes.
    for (size_t at = 8; at + 8 <= size;) {
        const uint32_t length = be32(at);
        // The order matters: the first test proves the length fits, so the second subtraction
        // cannot wrap. With 100 bytes and a chunk at 8, 84 remain after its head, so 80 is the
        // longest length that leaves the 4-byte checksum.
        if (length > size - at - 8 || size - at - 8 - length < 4)
            return fail("damaged PNG picture (a chunk runs past the end of the file)");
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) break;
        at += 12 + size_t{length};
    }
    int w = 0, h = 0, n = 0;
    // The size limit above is about 68 million bytes, so this narrowing cannot overflow.
    int len = static_cast<int>(size);
    unsigned char* data = stbi_load_from_memory(bytes, len, &w, &h, &n, 4);  // sets w and h: read them after
    if (!data) return fail(std::string("damaged PNG picture (") + stbi_failure_reason() + ")");
    return FromStb(data, w, h);
}

Picture DecodePngFile(const std::string& path, std::string* error) {
    std::string bytes, why;
    ReadLimits limits;
    limits.maxBytes = kMaxPngFileBytes;
    if (ReadResult r = ReadBoundedFile(path, limits, bytes, why); r != ReadResult::Ok) {
        if (error) *error = r == ReadResult::Missing ? std::string() : why;
        return {};
    }
    return Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error, path);
}

Picture DecodePng(const std::vector<uint8_t>& bytes, std::string* error, const std::string& what) {
    return Decode(bytes.data(), bytes.size(), error, what);
}

static void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* b = static_cast<uint8_t*>(data);
    out->insert(out->end(), b, b + size);
}

std::vector<uint8_t> EncodePng(const Picture& p) {
    std::vector<uint8_t> out;
    if (p.Empty()) return out;
    // The row stride is width times 4, as rows have no padding. A failed write clears the output,
    // so callers see either a whole file or nothing.
    if (!stbi_write_png_to_func(Append, &out, p.width, p.height, 4, p.rgba.data(), p.width * 4)) out.clear();
    return out;
}

}  // namespace zen
