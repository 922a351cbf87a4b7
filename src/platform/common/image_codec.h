#pragma once
// PNG in and out, through stb_image and stb_image_write.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services.h"

namespace zen {

// The largest picture the game uses on a side; a larger one is refused before it is decoded.
inline constexpr int kMaxPictureSide = 4096;
// A PNG file is read up to this size (a picture at the largest size stored without compression).
inline constexpr size_t kMaxPngFileBytes = size_t{kMaxPictureSide} * kMaxPictureSide * 4 + (1u << 20);

// An empty picture when the bytes are no PNG or the picture is too large; `error`, when given,
// then says why (naming `what`, the file or the caller's name for the bytes); a file that is not
// there leaves it empty, for the caller to say what was missing.
Picture DecodePngFile(const std::string& path, std::string* error = nullptr);
Picture DecodePng(const std::vector<uint8_t>& bytes, std::string* error = nullptr, const std::string& what = "picture");
std::vector<uint8_t> EncodePng(const Picture& picture);  // empty on failure

}  // namespace zen
