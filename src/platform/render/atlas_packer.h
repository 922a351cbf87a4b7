#pragma once
// Where pictures go on atlas pages: rows ("shelves") filled left to right, a new shelf below when
// none has room, a new page when a page is full. Pages are square, `PageSide()` texels a side.
// Mipmapped pages keep every block on a 16-texel grid, so a block's first four mip levels are made
// from its own texels only; every packed page starts with a blank corner block that its owner
// fills white, for plain rectangles drawn in the same batch as the art around them. A block larger
// than a page gets a page of its own, exactly its size.
#include <cstdint>
#include <vector>

namespace zen {

struct AtlasPage {
    int width = 0, height = 0;
    bool mipmapped = false;
    bool packed = true;  // false: one picture's own page, without a corner block
};

struct AtlasPlace {
    uint32_t page = 0;
    int x = 0, y = 0;
};

class AtlasPacker {
public:
    static constexpr int kMipGrid = 16;
    static constexpr int kCorner = 16;  // the corner block's side, at (0, 0)

    explicit AtlasPacker(int pageSide);
    // Only before anything is placed.
    void SetPageSide(int side) { side_ = side; }
    int PageSide() const { return side_; }
    // Whether a block fits on a packed page (else it needs a page of its own).
    bool Fits(int width, int height) const { return width <= side_ && height <= side_ - kCorner; }
    // A block of `width` x `height` texels on a packed page of its kind (it must fit).
    AtlasPlace Place(int width, int height, bool mipmapped);
    // A page of exactly `width` x `height` for one picture.
    uint32_t OwnPage(int width, int height, bool mipmapped);
    // A packed page, a new plain one when there is none.
    uint32_t AnyPackedPage();
    const std::vector<AtlasPage>& Pages() const { return pages_; }

private:
    struct Shelf {
        uint32_t page;
        int y, height, used;
    };
    uint32_t NewPage(bool mipmapped);
    int side_;
    std::vector<AtlasPage> pages_;
    std::vector<int> bottom_;  // per page, the first row below its shelves
    std::vector<Shelf> shelves_;
};

}  // namespace zen
