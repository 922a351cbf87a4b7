/*
 * Turns the pictures named by a draw list's quads into regions of shared texture pages, and
 * rewrites the quads to point there. PrepareSome walks the list, loads what has not been tried
 * yet, and Place reserves room, emits the texels as uploads and records the region in slots_; Map
 * then only reads those slots. With a time limit the work is cut into steps: steps_ holds the one
 * picture being converted and levels_ the one whose mip levels are going out, and both are
 * finished before another picture begins. PrepareAhead converts pictures by path before any quad
 * needs them, and Load picks them up from ahead_.
 */
#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/render/font_atlas.h"
#include "platform/render/picture_prep.h"

namespace zen {

namespace {

constexpr int kPlainBorder = 1;                    // what linear filtering reads beyond an edge
constexpr int kMipBorder = AtlasPacker::kMipGrid;  // one texel still at level 4
static_assert(AtlasPacker::kMipGrid == 1 << (SpriteAtlas::kOwnLevels - 1), "a picture's own levels start on whole texels");

// Art drawn at about its own size skips mipmaps (and their power-of-two resize).
bool MipmappedFor(int width, int height, const Quad& first) {
    // A quad may show part of a picture, so its size is divided by the share it shows: 50 pixels
    // for u from 0 to 0.5 means 100 for the whole, and a picture 300 wide then gets mipmaps. A
    // quad with no extent in u or v says nothing about size and would divide by zero, so it counts
    // as mipmapped.
    if (first.u1 == first.u0 || first.v1 == first.v0) return true;
    float w = std::fabs((first.x1 - first.x0) / (first.u1 - first.u0));
    float h = std::fabs((first.y1 - first.y0) / (first.v1 - first.v0));
    return NeedsMipmaps(width, height, w, h);
}

}  // namespace

// Repeats the edge texels outwards, corners included, so filtering across the edge reads the
// picture's own colour and not its neighbour's. The input must not be empty.
Picture AddBorder(const Picture& in, int border) {
    Picture out;
    out.width = in.width + 2 * border;
    out.height = in.height + 2 * border;
    // Appended row by row: sized first, the bytes would be zeroed one call a byte in the size-built
    // page, a slow phone's longest part of placing a picture.
    out.rgba.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    const size_t row = static_cast<size_t>(in.width) * 4;
    for (int y = 0; y < out.height; ++y) {
        // For a picture 3 rows high and a border of 1, the five output rows read source rows 0, 0,
        // 1, 2, 2.
        int sy = std::clamp(y - border, 0, in.height - 1);
        const uint8_t* src = &in.rgba[static_cast<size_t>(sy) * row];
        for (int x = 0; x < border; ++x) out.rgba.insert(out.rgba.end(), src, src + 4);
        out.rgba.insert(out.rgba.end(), src, src + row);
        for (int x = 0; x < border; ++x) out.rgba.insert(out.rgba.end(), src + row - 4, src + row);
    }
    return out;
}

// Averages blocks of 2 x 2 texels, rounding to nearest: 10, 11, 11, 12 give (44 + 2) / 4 = 11. An
// odd last column or row is left out, so 5 wide becomes 2. Where a side is 1, its step is 0 and
// the same texel is counted twice.
Picture HalfSize(const Picture& in) {
    Picture out;
    out.width = std::max(1, in.width / 2);
    out.height = std::max(1, in.height / 2);
    // Appended a row at a time, as AddBorder does.
    out.rgba.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    const size_t outRow = static_cast<size_t>(out.width) * 4;
    std::unique_ptr<uint8_t[]> made = UnfilledBytes(outRow);
    // Steps of two where the picture has two, else one (a level one texel wide or high).
    size_t sx = in.width > 1 ? 4 : 0, sy = in.height > 1 ? static_cast<size_t>(in.width) * 4 : 0;
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = &in.rgba[static_cast<size_t>(y) * (sy ? 2 * sy : 0)];
        uint8_t* dst = made.get();
        for (int x = 0; x < out.width; ++x, row += 2 * sx, dst += 4)
            for (size_t c = 0; c < 4; ++c) dst[c] = static_cast<uint8_t>((row[c] + row[sx + c] + row[sy + c] + row[sy + sx + c] + 2) / 4);
        out.rgba.insert(out.rgba.end(), made.get(), made.get() + outRow);
    }
    return out;
}

// All of a picture's own levels at once. It goes through levels_, so no other picture may be part
// way through there.
void SpriteAtlas::PutMipmapped(uint32_t page, int x, int y, Picture prepared, int border) {
    BeginLevels(page, x, y, std::move(prepared), border);
    while (PutNextLevel()) {}
}

// Only sets up the work; PutNextLevel emits the levels. The page's level 4 is also kept here in
// memory, created as transparent black on first use, because the levels below it mix texels of
// several pictures.
void SpriteAtlas::BeginLevels(uint32_t page, int x, int y, Picture prepared, int border) {
    if (deep_.size() <= page) deep_.resize(page + 1);
    DeepLevels& deep = deep_[page];
    if (deep.level4.Empty()) {
        const AtlasPage& p = packer_.Pages()[page];
        deep.level4.width = std::max(1, p.width >> (kOwnLevels - 1));
        deep.level4.height = std::max(1, p.height >> (kOwnLevels - 1));
        deep.level4.rgba.assign(static_cast<size_t>(deep.level4.width) * static_cast<size_t>(deep.level4.height) * 4, 0);
    }
    levels_ = OwnLevels{page, x, y, border, 0, std::move(prepared)};
}

// Needs levels_ to be set. Returns true while levels remain.
bool SpriteAtlas::PutNextLevel() {
    OwnLevels& own = *levels_;
    const int l = own.next;
    // Halves the picture without its border and adds a fresh one for each level, so neighbours on
    // the page never enter these levels. The border halves along with it, down to one texel at the
    // last.
    if (l > 0) own.level = HalfSize(own.level);
    Picture texels = AddBorder(own.level, own.border >> l);
    // The last own level is also copied into the page's kept level 4, cut off at the page's right
    // and bottom edges, and the page is marked for PutDeepLevels.
    if (l == kOwnLevels - 1) {
        DeepLevels& deep = deep_[own.page];
        int lx = own.x >> l, ly = own.y >> l;
        for (int row = 0; row < texels.height && ly + row < deep.level4.height; ++row) {
            int n = std::min(texels.width, deep.level4.width - lx);
            if (n <= 0) break;
            std::memcpy(
                &deep.level4.rgba[(static_cast<size_t>(ly + row) * static_cast<size_t>(deep.level4.width) + static_cast<size_t>(lx)) * 4],
                &texels.rgba[static_cast<size_t>(row) * static_cast<size_t>(texels.width) * 4], static_cast<size_t>(n) * 4);
        }
        deep.changed = true;
    }
    Emit({own.page, l, own.x >> l, own.y >> l, std::move(texels)});
    if (++own.next < kOwnLevels) return true;
    // Ends the life of what own refers to, so nothing may use it after this.
    levels_.reset();
    return false;
}

// Levels past a picture's own cover the whole page, so they are rebuilt from the kept level 4,
// once for however many pictures changed it. The changed mark survives an early return, and a
// later call catches up.
void SpriteAtlas::PutDeepLevels() {
    if (levels_) return;  // a picture's own levels are still going up: its level 4 comes with them
    for (uint32_t page = 0; page < deep_.size(); ++page) {
        DeepLevels& deep = deep_[page];
        if (!deep.changed) continue;
        deep.changed = false;
        // Works on a copy: the kept level 4 is needed again when the next picture joins the page.
        Picture level = deep.level4;
        for (int l = kOwnLevels; level.width > 1 || level.height > 1; ++l) {
            level = HalfSize(level);
            Emit({page, l, 0, 0, level});
        }
    }
}

// With a sink the upload is handed over at once; otherwise it waits in uploads_, in order.
void SpriteAtlas::Emit(Upload&& upload) {
    if (sink_) sink_(upload);
    else uploads_.push_back(std::move(upload));
}

SpriteAtlas::SpriteAtlas(const TextureNames& names, ResourceLoader& resources, const FontAtlas& font, Logger log, int pageSide)
    : names_(names),
      resources_(resources),
      font_(font),
      log_(std::move(log)),
      packer_(pageSide) {}

SpriteAtlas::~SpriteAtlas() = default;

// Call after anything that may open a page, with the page count from before. Map takes plain
// rectangles from this corner, so it has to be filled.
void SpriteAtlas::NotePages(size_t before) {
    // A new packed page starts with its white corner block.
    for (size_t page = before; page < packer_.Pages().size(); ++page) {
        const AtlasPage& p = packer_.Pages()[page];
        // A page made for one large picture has no white corner, which is why plain rectangles
        // look for packed pages only.
        if (!p.packed) continue;
        Picture white;
        white.width = white.height = AtlasPacker::kCorner;
        white.rgba.assign(static_cast<size_t>(white.width * white.height) * 4, 255);
        if (p.mipmapped) PutMipmapped(static_cast<uint32_t>(page), 0, 0, std::move(white), 0);
        else Emit({static_cast<uint32_t>(page), 0, 0, 0, std::move(white)});
    }
}

void SpriteAtlas::Place(TextureId id, Picture prepared, bool mipmapped, bool levelByLevel) {
    // Read now, because prepared is moved away before the texture coordinates are worked out.
    const int pw = prepared.width, ph = prepared.height;
    Slot& s = slots_[id];
    int border = mipmapped ? kMipBorder : kPlainBorder;
    size_t pages = packer_.Pages().size();
    AtlasPlace at;
    if (packer_.Fits(pw + 2 * border, ph + 2 * border)) {
        at = packer_.Place(pw + 2 * border, ph + 2 * border, mipmapped);
        // Comes before BeginLevels: the white corner of a new mipmapped page uses levels_ too and
        // must be through with it first.
        NotePages(pages);
        if (mipmapped && levelByLevel) BeginLevels(at.page, at.x, at.y, std::move(prepared), border);
        else if (mipmapped) PutMipmapped(at.page, at.x, at.y, std::move(prepared), border);
        else Emit({at.page, 0, at.x, at.y, AddBorder(prepared, border)});
    } else {
        // Too large to share a page: a texture of its own, clamped at its edges, so no border.
        at.page = packer_.OwnPage(pw, ph, mipmapped);
        border = 0;
        Emit({at.page, 0, 0, 0, std::move(prepared)});
    }
    // Looked up only now, since placing the picture may have added a page.
    const AtlasPage& page = packer_.Pages()[at.page];
    auto w = static_cast<float>(page.width), h = static_cast<float>(page.height);
    s.placed = true;
    s.page = at.page;
    // The border lies outside the region. A picture 64 wide placed at x = 32 with a border of 16
    // on a page 1024 wide spans 48 / 1024 to 112 / 1024.
    s.u0 = static_cast<float>(at.x + border) / w;
    s.v0 = static_cast<float>(at.y + border) / h;
    s.u1 = static_cast<float>(at.x + border + pw) / w;
    s.v1 = static_cast<float>(at.y + border + ph) / h;
}

void SpriteAtlas::Load(TextureId id, const Quad& first, bool inSteps) {
    // Set before anything can fail, so a missing picture is looked for and logged once, not every
    // frame. Its slot stays unplaced and Map leaves out its quads.
    slots_[id].tried = true;
    Picture p;
    bool mipmapped = true;
    if (id == kFontTexture) {
        if (font_.Coverage().empty() || font_.Width() <= 0 || font_.Height() <= 0) return;
        if (inSteps)
            return BeginSteps(id, std::make_unique<PictureSteps>(font_.Coverage(), font_.Width(), font_.Height(), mipmapped), mipmapped);
        p = CoverageToPicture(font_.Coverage(), font_.Width(), font_.Height());
        if (p.Empty()) return;
    } else {
        const std::string path = SpriteResourcePath(names_.Name(id));
        // A picture prepared ahead skips both loading and conversion. TakeAhead also sets
        // mipmapped to the kind this quad wants.
        if (Picture ahead = TakeAhead(path, first, mipmapped); !ahead.Empty()) return Place(id, std::move(ahead), mipmapped, inSteps);
        p = resources_.LoadPicture(path);
        if (p.Empty()) {
            if (log_) log_("no picture for the sprite \"" + names_.Name(id) + "\" (" + SpriteResourcePath(names_.Name(id)) + ".png)");
            return;
        }
        // The first quad to show a picture settles its kind; later quads do not change it.
        mipmapped = MipmappedFor(p.width, p.height, first);
    }
    if (!inSteps) return Place(id, PrepareForTexture(p, mipmapped), mipmapped);
    BeginSteps(id, std::make_unique<PictureSteps>(std::move(p), mipmapped), mipmapped);
}

// Removes every entry for the path, whichever kind, and returns the finished one of the wanted
// kind. The result is empty when there is none or it is only half converted, and Load then starts
// from the resource.
Picture SpriteAtlas::TakeAhead(const std::string& path, const Quad& first, bool& mipmapped) {
    Picture taken;
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        mipmapped = MipmappedFor(it->width, it->height, first);
        if (!it->steps && it->mipmapped == mipmapped) taken = std::move(it->prepared);
        it = ahead_.erase(it);  // the other kind is not wanted now
    }
    return taken;
}

// Returns true once nothing is left to prepare, false when time ran out. Progress lives in ahead_,
// so a repeated call with the same paths resumes at the unfinished picture.
bool SpriteAtlas::PrepareAhead(const std::vector<std::string>& paths, bool mipmapped, const std::function<bool()>& timeUp,
                               bool otherKindToo, const DrawList* shown) {
    if (slots_.size() < names_.Count()) slots_.resize(names_.Count());
    bool worked = false;  // at least a band a call
    // The kind guessed for every picture first, then the other kind; a picture `shown` draws only
    // in the kind its frame wants.
    for (bool kind : {mipmapped, !mipmapped}) {
        if (kind != mipmapped && !otherKindToo) break;
        for (const std::string& path : paths) {
            TextureId id = 0;
            while (id < names_.Count() && SpriteResourcePath(names_.Name(id)) != path) ++id;
            if (id < names_.Count() && slots_[id].tried) continue;
            const Quad* first = nullptr;
            for (size_t q = 0; shown && id < names_.Count() && q < shown->quads.size() && !first; ++q)
                if (shown->quads[q].texture == id) first = &shown->quads[q];
            // A shown picture has its kind settled by its quad, so one pass is enough for it.
            if (first && kind != mipmapped) continue;
            Picture p;
            bool wanted = kind;
            if (first) {  // the kind follows from the picture's size: one prepared before has it
                auto any = std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) { return a.path == path; });
                if (any != ahead_.end()) {
                    wanted = MipmappedFor(any->width, any->height, *first);
                } else {
                    if (worked && timeUp()) return false;
                    p = resources_.LoadPicture(path);
                    if (p.Empty()) continue;
                    wanted = MipmappedFor(p.width, p.height, *first);
                }
            }
            auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) { return a.path == path && a.mipmapped == wanted; });
            if (it == ahead_.end()) {
                if (worked && timeUp()) return false;
                if (p.Empty()) p = resources_.LoadPicture(path);
                if (p.Empty()) continue;
                Ahead a;
                a.path = path;
                a.mipmapped = wanted;
                // The original size, noted before the picture is moved: the choice of mipmaps
                // compares against it, not against the resized result.
                a.width = p.width;
                a.height = p.height;
                a.steps = std::make_unique<PictureSteps>(std::move(p), wanted);
                ahead_.push_back(std::move(a));
                it = ahead_.end() - 1;
            }
            while (it->steps) {
                // The clock is asked only after a first band, so even a call that starts out of
                // time moves forward.
                if (worked && timeUp()) return false;
                worked = true;
                if (it->steps->Next()) {
                    it->prepared = std::move(it->steps->Result());
                    it->steps.reset();
                }
            }
        }
    }
    return true;
}

// Holds one picture, so any earlier one must be finished; PrepareSome sees to that by running
// StepPicture first.
void SpriteAtlas::BeginSteps(TextureId id, std::unique_ptr<PictureSteps> steps, bool mipmapped) {
    steps_ = std::move(steps);
    stepping_ = id;
    steppingMipmapped_ = mipmapped;
}

// An id beyond slots_ but known to names_ just has no slot yet. An unknown id counts as nothing to
// load, so it cannot keep a list unprepared forever.
bool SpriteAtlas::StillToLoad(const Quad& q) const {
    if (q.texture == kWhiteTexture) return !HasPackedPage();
    return q.texture < slots_.size() ? !slots_[q.texture].tried : q.texture < names_.Count();
}

// Levels go first because placing a converted picture may start them. Returns false when time runs
// out, leaving steps_ and levels_ as they are for the next call; a null timeUp runs to the end.
bool SpriteAtlas::StepPicture(const std::function<bool()>& timeUp) {
    while (steps_ || levels_) {
        bool more = true;
        if (levels_) {
            more = PutNextLevel();
        } else if (steps_->Next()) {
            // Its own mip levels go up one a step too: a large picture's level 0 alone is a frame's work.
            Place(stepping_, std::move(steps_->Result()), steppingMipmapped_, true);
            steps_.reset();
        }
        if ((more || steps_) && timeUp && timeUp()) return false;
    }
    return true;
}

void SpriteAtlas::Prepare(const DrawList& list) { PrepareSome(list, nullptr); }

bool SpriteAtlas::PrepareSome(const DrawList& list, const std::function<bool()>& timeUp) {
    if (slots_.size() < names_.Count()) slots_.resize(names_.Count());
    // A picture begun in an earlier call is next in line: it comes first, whatever this list holds.
    bool loaded = steps_ != nullptr || levels_.has_value();
    // The deep levels are not lost by leaving here: their pages stay marked as changed.
    if (!StepPicture(timeUp)) return false;
    // Quads in list order, as one call would take them, so the pages come out the same.
    // At least one band of work a call, so a caller that comes back each frame gets to the end.
    for (const Quad& q : list.quads) {
        if (!StillToLoad(q)) continue;
        // Skipped until something has been worked on, so a call with no time left still takes up
        // one picture.
        if (loaded && timeUp && timeUp()) {
            // Gives the pictures finished so far their deep levels before the caller draws.
            PutDeepLevels();
            return false;
        }
        if (q.texture == kWhiteTexture) {
            size_t pages = packer_.Pages().size();
            packer_.AnyPackedPage();
            NotePages(pages);
            continue;
        }
        // With a time limit a picture is prepared a band at a time, so one large picture does
        // not hold a frame either.
        Load(q.texture, q, timeUp != nullptr);
        loaded = true;
        if (!StepPicture(timeUp)) {
            PutDeepLevels();
            return false;
        }
    }
    PutDeepLevels();
    return true;
}

// A picture is marked as tried when its loading begins, so work in progress has to be checked
// separately. One that failed to load counts as prepared.
bool SpriteAtlas::Prepared(const DrawList& list) const {
    if (steps_ || levels_) return false;
    for (const Quad& q : list.quads)
        if (StillToLoad(q)) return false;
    return true;
}

// Keeps one quad per picture, the first seen, since that one decides on mipmaps. Plain rectangles
// are kept once, and only while no packed page exists.
void SpriteAtlas::Note(const DrawList& list) {
    if (slots_.size() < names_.Count()) slots_.resize(names_.Count());
    bool white = false;
    for (const Quad& q : noted_.quads) white = white || q.texture == kWhiteTexture;
    for (const Quad& q : list.quads) {
        if (q.texture == kWhiteTexture) {
            if (white || HasPackedPage()) continue;
            white = true;
        } else if (q.texture >= slots_.size() || slots_[q.texture].tried || slots_[q.texture].noted) {
            continue;
        } else {
            slots_[q.texture].noted = true;
        }
        noted_.quads.push_back(q);
    }
}

bool SpriteAtlas::PrepareNoted(const std::function<bool()>& timeUp) {
    if (!PrepareSome(noted_, timeUp)) return false;
    // Cleared only when everything is done; after a false return the list stays for the next call.
    noted_.quads.clear();
    return true;
}

bool SpriteAtlas::HasPackedPage() const {
    for (const AtlasPage& p : packer_.Pages())
        if (p.packed) return true;
    return false;
}

// Stays on the previous quad's page where it can, so a plain rectangle between two sprites of page
// 2 does not switch textures. UINT32_MAX means no packed page exists.
uint32_t SpriteAtlas::PlainRectPage(uint32_t previous) const {
    const auto& pages = packer_.Pages();
    if (previous < pages.size() && pages[previous].packed) return previous;
    for (uint32_t p = 0; p < pages.size(); ++p)
        if (pages[p].packed) return p;
    return UINT32_MAX;
}

// Keeps the order of the quads and drops those whose picture has no place. The two lists must be
// different objects, because out is emptied before in is read.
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
            // Maps 0 to 1 onto the picture's region. Mirrored quads work too: u from 1 to 0 in a
            // region from 0.25 to 0.5 becomes 0.5 to 0.25.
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
