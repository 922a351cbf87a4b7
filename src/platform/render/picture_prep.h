#pragma once
// Pictures made ready for a GLES2 / WebGL 1 texture: premultiplied alpha (so filtered edges do
// not darken), and for a mipmapped texture power-of-two sizes, the only ones those APIs mipmap, so
// sprites drawn smaller than their art stay smooth. Art drawn at about its own size needs neither.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services.h"

namespace zen {

inline constexpr int kMaxTextureSide = 2048;

// Room for `count` bytes that the caller writes in full before reading: a vector sized instead is
// zeroed one call a byte in the size-built page, tens of milliseconds of a slow phone's frame for
// one screen's pictures.
std::unique_ptr<uint8_t[]> UnfilledBytes(size_t count);

Picture PrepareForTexture(const Picture& straight, bool mipmapped = true);

// The same preparation a band of rows at a time, for a slow device to spread over frames: the
// texels come out exactly as PrepareForTexture's (the resize in bands of output rows that
// divide its power-of-two height gives the whole resize's texels).
class PictureSteps {
public:
    PictureSteps(Picture straight, bool mipmapped);
    // A glyph coverage atlas, as PrepareForTexture(CoverageToPicture(...), mipmapped).
    PictureSteps(const std::vector<uint8_t>& coverage, int width, int height, bool mipmapped);
    // One band; true once Result() holds the whole prepared picture.
    bool Next();
    Picture& Result() { return out_.Empty() ? pre_ : out_; }

private:
    void Plan(bool mipmapped);
    Picture pre_, out_;              // out_ only when the picture is resized; both grow a band at a time
    std::vector<uint8_t> coverage_;  // when made from coverage: pre_'s rows still to come
    int row_ = 0;                    // the next row to premultiply, then (past the height) to resize
    bool resize_ = false;
};
// Whether a picture first drawn `drawnWidth` x `drawnHeight` pixels (the whole picture's size on
// screen) is shrunk enough to need mipmaps: below half its size on either side.
bool NeedsMipmaps(int width, int height, float drawnWidth, float drawnHeight);
// A glyph coverage atlas as white with the coverage as alpha.
Picture CoverageToPicture(const std::vector<uint8_t>& coverage, int width, int height);
int NextPowerOfTwo(int v);

}  // namespace zen
