#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/font_atlas.h"
#include "platform/render/picture_prep.h"

namespace zen {

namespace {

constexpr int kPlainBorder = 1;                       // what linear filtering reads beyond an edge
constexpr int kMipBorder = AtlasPacker::kMipGrid;     // one texel still at the fourth mip level

}  // namespace

Picture AddBorder(const Picture& in, int border) {
    Picture out;
    out.width = in.width + 2 * border;
    out.height = in.height + 2 * border;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        int sy = std::clamp(y - border, 0, in.height - 1);
        const uint8_t* src = &in.rgba[static_cast<size_t>(sy) * static_cast<size_t>(in.width) * 4];
        uint8_t* dst = &out.rgba[static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4];
        for (int x = 0; x < border; ++x) {
            std::memcpy(dst + x * 4, src, 4);
            std::memcpy(dst + (border + in.width + x) * 4, src + (in.width - 1) * 4, 4);
        }
        std::memcpy(dst + border * 4, src, static_cast<size_t>(in.width) * 4);
    }
    return out;
}

SpriteAtlas::SpriteAtlas(const TextureNames& names, ResourceLoader& resources, const FontAtlas& font, Logger log, int pageSide)
    : names_(names), resources_(resources), font_(font), log_(std::move(log)), packer_(pageSide) {}

void SpriteAtlas::NotePages(size_t before) {
    // A new packed page starts with its white corner block.
    for (size_t page = before; page < packer_.Pages().size(); ++page) {
        if (!packer_.Pages()[page].packed) continue;
        Picture white;
        white.width = white.height = AtlasPacker::kCorner;
        white.rgba.assign(static_cast<size_t>(white.width * white.height) * 4, 255);
        uploads_.push_back({static_cast<uint32_t>(page), 0, 0, std::move(white)});
    }
}

void SpriteAtlas::Place(TextureId id, const Picture& prepared, bool mipmapped) {
    Slot& s = slots_[id];
    int border = mipmapped ? kMipBorder : kPlainBorder;
    size_t pages = packer_.Pages().size();
    AtlasPlace at;
    if (packer_.Fits(prepared.width + 2 * border, prepared.height + 2 * border)) {
        at = packer_.Place(prepared.width + 2 * border, prepared.height + 2 * border, mipmapped);
        uploads_.push_back({at.page, at.x, at.y, AddBorder(prepared, border)});
    } else {
        // Too large to share a page: a texture of its own, clamped at its edges, so no border.
        at.page = packer_.OwnPage(prepared.width, prepared.height, mipmapped);
        border = 0;
        uploads_.push_back({at.page, 0, 0, prepared});
    }
    NotePages(pages);
    const AtlasPage& page = packer_.Pages()[at.page];
    auto w = static_cast<float>(page.width), h = static_cast<float>(page.height);
    s.placed = true;
    s.page = at.page;
    s.u0 = static_cast<float>(at.x + border) / w;
    s.v0 = static_cast<float>(at.y + border) / h;
    s.u1 = static_cast<float>(at.x + border + prepared.width) / w;
    s.v1 = static_cast<float>(at.y + border + prepared.height) / h;
}

void SpriteAtlas::Load(TextureId id, const Quad& first) {
    slots_[id].tried = true;
    Picture p;
    bool mipmapped = true;
    if (id == kFontTexture) {
        p = CoverageToPicture(font_.Coverage(), font_.Width(), font_.Height());
        if (p.Empty()) return;
    } else {
        p = resources_.LoadPicture(SpriteResourcePath(names_.Name(id)));
        if (p.Empty()) {
            if (log_) log_("no picture for the sprite \"" + names_.Name(id) + "\" (" + SpriteResourcePath(names_.Name(id)) + ".png)");
            return;
        }
        // Art drawn at about its own size skips mipmaps (and their power-of-two resize).
        if (first.u1 != first.u0 && first.v1 != first.v0) {
            float w = std::fabs((first.x1 - first.x0) / (first.u1 - first.u0));
            float h = std::fabs((first.y1 - first.y0) / (first.v1 - first.v0));
            mipmapped = NeedsMipmaps(p.width, p.height, w, h);
        }
    }
    Place(id, PrepareForTexture(p, mipmapped), mipmapped);
}

void SpriteAtlas::Prepare(const DrawList& list) {
    if (slots_.size() < names_.Count()) slots_.resize(names_.Count());
    for (const Quad& q : list.quads) {
        if (q.texture == kWhiteTexture) {
            size_t pages = packer_.Pages().size();
            packer_.AnyPackedPage();
            NotePages(pages);
            continue;
        }
        if (q.texture < slots_.size() && !slots_[q.texture].tried) Load(q.texture, q);
    }
}

uint32_t SpriteAtlas::PlainRectPage(uint32_t previous) const {
    const auto& pages = packer_.Pages();
    if (previous < pages.size() && pages[previous].packed) return previous;
    for (uint32_t p = 0; p < pages.size(); ++p)
        if (pages[p].packed) return p;
    return UINT32_MAX;
}

void SpriteAtlas::Map(const DrawList& in, DrawList& out) const {
    out.width = in.width;
    out.height = in.height;
    out.quads.clear();
    uint32_t previous = UINT32_MAX;
    for (const Quad& q : in.quads) {
        Quad m = q;
        if (q.texture == kWhiteTexture) {
            m.texture = PlainRectPage(previous);
            if (m.texture >= packer_.Pages().size()) continue;
            const AtlasPage& page = packer_.Pages()[m.texture];
            // The middle of the white corner: white at every mip level, however the quad is drawn.
            m.u0 = m.u1 = 0.5f * AtlasPacker::kCorner / static_cast<float>(page.width);
            m.v0 = m.v1 = 0.5f * AtlasPacker::kCorner / static_cast<float>(page.height);
        } else {
            if (q.texture >= slots_.size() || !slots_[q.texture].placed) continue;
            const Slot& s = slots_[q.texture];
            m.texture = s.page;
            m.u0 = s.u0 + q.u0 * (s.u1 - s.u0);
            m.u1 = s.u0 + q.u1 * (s.u1 - s.u0);
            m.v0 = s.v0 + q.v0 * (s.v1 - s.v0);
            m.v1 = s.v0 + q.v1 * (s.v1 - s.v0);
        }
        previous = m.texture;
        out.quads.push_back(m);
    }
}

}  // namespace zen
