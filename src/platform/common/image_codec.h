#pragma once
// PNG in and out, through stb_image and stb_image_write.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services.h"

namespace zen {

Picture DecodePngFile(const std::string& path);
Picture DecodePng(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> EncodePng(const Picture& picture);  // empty on failure

}  // namespace zen
