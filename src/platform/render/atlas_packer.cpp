/*
 * Fills pages with shelves and gives each block the next free spot on one. Place tries existing
 * shelves, then a new shelf on an existing page, then a much taller shelf, then a new page. pages_
 * and bottom_ share an index, so every page added must extend both.
 */
#include "platform/render/atlas_packer.h"

namespace zen {

namespace {

// Gives 32 for 17 on a grid of 16, and leaves 16 as it is.
int RoundUp(int v, int grid) { return (v + grid - 1) / grid * grid; }

}  // namespace

AtlasPacker::AtlasPacker(int pageSide) : side_(pageSide) {}

uint32_t AtlasPacker::NewPage(bool mipmapped) {
    auto page = static_cast<uint32_t>(pages_.size());
    pages_.push_back({side_, side_, mipmapped, true});
    bottom_.push_back(kCorner);
    // The corner block is the start of an ordinary shelf, so blocks up to 16 texels high can sit
    // beside it.
    shelves_.push_back({page, 0, kCorner, kCorner});
    return page;
}

uint32_t AtlasPacker::OwnPage(int width, int height, bool mipmapped) {
    auto page = static_cast<uint32_t>(pages_.size());
    pages_.push_back({width, height, mipmapped, false});
    bottom_.push_back(height);
    return page;
}

uint32_t AtlasPacker::AnyPackedPage() {
    for (uint32_t page = 0; page < pages_.size(); ++page)
        if (pages_[page].packed) return page;
    return NewPage(false);
}

AtlasPlace AtlasPacker::Place(int width, int height, bool mipmapped) {
    if (mipmapped) {
        width = RoundUp(width, kMipGrid);
        height = RoundUp(height, kMipGrid);
    }
    // The lowest shelf that takes the block; a shelf more than twice its height only when no new
    // shelf fits, so short blocks do not waste tall rows.
    Shelf* best = nullptr;
    Shelf* loose = nullptr;
    for (Shelf& s : shelves_) {
        const AtlasPage& p = pages_[s.page];
        if (p.mipmapped != mipmapped || s.height < height || s.used + width > side_) continue;
        // For a block 10 high, a shelf of 20 goes to best and one of 21 to loose.
        Shelf*& slot = s.height > 2 * height ? loose : best;
        if (!slot || s.height < slot->height) slot = &s;
    }
    if (!best) {
        for (uint32_t page = 0; page < pages_.size() && !best; ++page) {
            if (!pages_[page].packed || pages_[page].mipmapped != mipmapped || bottom_[page] + height > side_) continue;
            shelves_.push_back({page, bottom_[page], height, 0});
            bottom_[page] += height;
            best = &shelves_.back();
        }
    }
    // While best is null no shelf has been added, so loose still points into shelves_.
    if (!best) best = loose;
    if (!best) {
        uint32_t page = NewPage(mipmapped);
        shelves_.push_back({page, bottom_[page], height, 0});
        bottom_[page] += height;
        best = &shelves_.back();
    }
    AtlasPlace place{best->page, best->used, best->y};
    best->used += width;
    return place;
}

}  // namespace zen
