// The main menu's two large pictures (its background and the title) on their own: a small wasm
// module the art workers run while the game's program is still on its way over the link, so on a
// first visit those pictures are made before the program arrives. The bands come out exactly as
// the program's own (the same generator code, web/art_worker.js says how it is called).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "assets/canvas.h"
#include "assets/families.h"
#include "assets/steps.h"

namespace {

using zentrel::assets::Picture;

// The page knows the pictures by their families' places in the generator's list.
const Picture* OnePicture(int family) {
    using zentrel::assets::kFamilies;
    static_assert(std::size(kFamilies) > 1 && kFamilies[0].picture == &zentrel::assets::kMenuBackgroundPicture &&
                  kFamilies[1].picture == &zentrel::assets::kTitlePicture);
    return family == 0 ? &zentrel::assets::kMenuBackgroundPicture : family == 1 ? &zentrel::assets::kTitlePicture : nullptr;
}

}  // namespace

// What the worker takes the drawn rows and pictures with (its "art" imports).
extern "C" {
[[clang::import_module("art"), clang::import_name("rows")]] void MenuArtPutRows(int width, int height, const float* px, int count);
[[clang::import_module("art"), clang::import_name("rgba_rows")]] void MenuArtPutRgbaRows(const char* name, int width, int height,
                                                                                         const std::uint8_t* rgba, int count);
[[clang::import_module("art"), clang::import_name("picture")]] void MenuArtPutPicture(const char* name, int width, int height,
                                                                                      const std::uint8_t* rgba, int count);
}

// The height of family `family`'s picture, 0 for a family this module does not draw.
extern "C" [[clang::export_name("bands")]] int MenuArtBands(int family) {
    const Picture* p = OnePicture(family);
    return p ? p->height : 0;
}

// Rows [from, to) of that picture: in 8 bits as its file has them when every pixel of them shows
// and `bytes` allows it, else their premultiplied floats. 0 for a family this module does not draw.
extern "C" [[clang::export_name("rows")]] int MenuArtRows(int family, int from, int to, int bytes) {
    const Picture* p = OnePicture(family);
    if (!p) return 0;
    const zentrel::assets::WorkerRows rows = zentrel::assets::DrawRowsForWorker(*p, from, to, bytes != 0);
    if (rows.inBytes) MenuArtPutRgbaRows(p->relative, p->width, p->height, rows.rgba.data(), static_cast<int>(rows.rgba.size()));
    else MenuArtPutRows(p->width, p->height, rows.floats.data(), static_cast<int>(rows.floats.size()));
    return 1;
}

// The picture's file from the floats of all its rows, `count` of them at `px` (the worker's, from
// malloc); 0 when they are not the whole picture.
extern "C" [[clang::export_name("assemble")]] int MenuArtAssemble(int family, const float* px, int count) {
    const Picture* p = OnePicture(family);
    if (!p || count != p->width * p->height * 4) return 0;
    zentrel::assets::Canvas canvas(p->width, p->height);
    std::copy(px, px + count, canvas.Premultiplied().begin());
    const std::vector<std::uint8_t> rgba = canvas.ToRgba8();
    MenuArtPutPicture(p->relative, p->width, p->height, rgba.data(), static_cast<int>(rgba.size()));
    return 1;
}
