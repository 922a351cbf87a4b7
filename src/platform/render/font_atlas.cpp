#include "platform/render/font_atlas.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "engine/bounded_file.h"
#include "engine/services.h"
#include "platform/render/font_check.h"

namespace zen::font_guard {

// The rasteriser's own checks end the bake instead of the program (or, with asserts compiled out,
// instead of going on to write outside its buffers): a failed check jumps back to the guarded call,
// which frees what the rasteriser still held and reports the font as damaged. Only the
// rasteriser's C frames lie between the jump and its target, so nothing is skipped that needs
// destroying.
struct State {
    jmp_buf jump;
    // True only while Guarded's call runs. Outside it, jump has no live target and blocks are not
    // tracked.
    bool armed = false;
    const char* failed = nullptr;
    std::vector<void*> blocks;  // allocated during the guarded call, not yet freed
};
// One per thread, so bakes on different threads do not share a jump target. Guarded calls on one
// thread must not nest, as the inner one clears blocks and disarms the outer.
inline thread_local State state;

inline void* Allocate(size_t n) {
    void* p = std::malloc(n);
    if (p && state.armed) state.blocks.push_back(p);
    return p;
}

inline void Free(void* p) {
    if (!p) return;
    if (state.armed) {
        // The block is forgotten before it is freed, or Guarded would free it a second time at its
        // end.
        auto it = std::find(state.blocks.begin(), state.blocks.end(), p);
        if (it != state.blocks.end()) state.blocks.erase(it);
    }
    std::free(p);
}

[[noreturn]] inline void Failed(const char* check) {
    if (!state.armed) std::abort();
    state.failed = check;
    std::longjmp(state.jump, 1);
}

}  // namespace zen::font_guard

// These must be defined before stb_truetype.h is included, which otherwise falls back on its own
// defaults. The check's source text, from #x, ends up in the error message.
#define STBTT_malloc(x, u) ((void)(u), ::zen::font_guard::Allocate(x))
#define STBTT_free(x, u) ((void)(u), ::zen::font_guard::Free(x))
#define STBTT_assert(x) ((x) ? (void)0 : ::zen::font_guard::Failed(#x))

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wcast-qual"
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace zen {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr size_t kMaxFontBytes = 32u << 20;

void AddRange(std::vector<int>& out, uint32_t lo, uint32_t hi) {
    for (uint32_t c = lo; c <= hi; ++c) out.push_back(static_cast<int>(c));
}

// The list is not in ascending order, as 0x2026 follows 0xFEFF, so LoadBytes has to sort the baked
// glyphs before Find can search them.
std::vector<int> WantedCodepoints() {
    std::vector<int> cps;
    AddRange(cps, 0x20, 0x7E);      // ASCII
    AddRange(cps, 0xA0, 0xFF);      // Latin-1
    AddRange(cps, 0x060C, 0x060C);  // Arabic comma
    AddRange(cps, 0x061F, 0x061F);  // Arabic question mark
    AddRange(cps, 0x0660, 0x0669);  // Arabic-Indic digits
    AddRange(cps, 0x06F0, 0x06F9);  // Persian digits
    AddRange(cps, 0xFB50, 0xFDFF);  // Arabic presentation forms A
    AddRange(cps, 0xFE70, 0xFEFF);  // Arabic presentation forms B
    AddRange(cps, 0x2026, 0x2026);  // ellipsis
    AddRange(cps, kReplacement, kReplacement);
    return cps;
}

// Runs `call` (rasteriser calls only, nothing with a destructor); the check that failed, or null.
template <class Call>
const char* Guarded(Call&& call) {
    font_guard::State& g = font_guard::state;
    g.failed = nullptr;
    g.blocks.clear();
    g.armed = true;
    if (setjmp(g.jump) == 0) call();
    // Both a normal return and a jump arrive here. Disarming matters because the jump target dies
    // with this frame.
    g.armed = false;
    for (void* p : g.blocks) std::free(p);  // what an interrupted call still held
    g.blocks.clear();
    return g.failed;
}

}  // namespace

// Reads one character at i, which must be below s.size(), and moves i past it. For the bytes C3 A9
// the lead byte gives one extra byte and the value 3, then 3 << 6 | 0x29 makes 0xE9 and i grows by
// 2.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c >> 6) != 2) ok = false;
        else cp = (cp << 6) | (c & 0x3Fu);
    }
    if (!ok) {
        // A bad or cut-off sequence costs one byte, so decoding resumes at the very next one and a
        // loop over i still ends.
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(NextCodepoint(s, i));
    return out;
}

bool FontAtlas::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (ReadBoundedFile(path, {kMaxFontBytes, false}, bytes, error) != ReadResult::Ok) {
        error = "cannot read the font: " + error;
        return false;
    }
    return LoadBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()), path, error);
}

bool FontAtlas::Load(ResourceLoader& resources, const std::string& name, std::string& error) {
    std::vector<uint8_t> ttf;
    if (!resources.LoadFont(name, ttf, error)) {
        error = "cannot read the font: " + error;
        return false;
    }
    return LoadBytes(ttf, resources.ResourceRoot() + "/fonts/" + name, error);  // messages name the file
}

bool FontAtlas::LoadBytes(const std::vector<unsigned char>& ttf, const std::string& name, std::string& error) {
    FontBake bake(*this, ttf, name);
    while (!bake.Step([] { return false; })) {}
    error = bake.Error();
    return error.empty();
}

namespace {

constexpr int kAtlasSizes[][2] = {{512, 512}, {1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}};
constexpr int kGlyphsAStep = 4;  // between two looks at the clock

}  // namespace

// The bake under way: the glyphs the font has, laid out on the atlas size being tried, drawn up
// to `next`. The rasteriser's own packing call in parts: the rectangles of all glyphs gathered and
// packed at once, then drawn a few at a time, which draws each glyph where the one call would.
struct FontBake::Work {
    stbtt_fontinfo info{}, packInfo{};
    std::vector<int> cps;
    std::vector<stbtt_packedchar> packed;
    std::vector<stbrp_rect> rects;
    stbtt_pack_context pc{};
    stbtt_pack_range range{};
    bool packing = false;  // pc begun, to end
    size_t size = 0;       // into kAtlasSizes
    int next = 0, count = 0, ok = 1;
};

FontBake::FontBake(FontAtlas& into, std::vector<unsigned char> ttf, std::string name)
    : atlas_(into),
      ttf_(std::move(ttf)),
      name_(std::move(name)) {}

FontBake::~FontBake() {
    if (work_ && work_->packing) stbtt_PackEnd(&work_->pc);
}

bool FontBake::Fail(std::string error) {
    if (work_ && work_->packing) stbtt_PackEnd(&work_->pc);
    work_.reset();
    atlas_.glyphs_.clear();
    atlas_.coverage_.clear();
    atlas_.width_ = atlas_.height_ = 0;
    error_ = std::move(error);
    done_ = true;
    return true;
}

bool FontBake::Damaged(const char* check) {
    return Fail("the font " + name_ + " is damaged: the rasteriser's check (" + check + ") failed");
}

bool FontBake::Step(const std::function<bool()>& timeUp) {
    if (done_) return true;
    FontAtlas& a = atlas_;
    if (!work_) {
        a.glyphs_.clear();
        a.coverage_.clear();
        a.width_ = a.height_ = 0;
        const std::vector<int> wanted = WantedCodepoints();
        std::string why;
        if (!CheckTrueType(ttf_, wanted, why)) return Fail("the font " + name_ + " is damaged or not a TrueType font: " + why);
        work_ = std::make_unique<Work>();
        Work& w = *work_;
        int inited = 0;
        if (const char* failed = Guarded([&] { inited = stbtt_InitFont(&w.info, ttf_.data(), 0); })) return Damaged(failed);
        if (!inited) return Fail("the font " + name_ + " is not a TrueType font");
        // Only what the font really has: a missing glyph would bake as an empty box.
        std::vector<unsigned char> has(wanted.size(), 0);
        if (const char* failed = Guarded([&] {
                for (size_t i = 0; i < wanted.size(); ++i) has[i] = stbtt_FindGlyphIndex(&w.info, wanted[i]) != 0;
            }))
            return Damaged(failed);
        for (size_t i = 0; i < wanted.size(); ++i)
            if (has[i]) w.cps.push_back(wanted[i]);
        float scale = stbtt_ScaleForPixelHeight(&w.info, a.bakeSize_);
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&w.info, &asc, &desc, &gap);
        a.ascent_ = static_cast<float>(asc) * scale;
        a.descent_ = static_cast<float>(desc) * scale;
        w.packed.resize(w.cps.size());
        w.rects.resize(w.cps.size());
    }
    Work& w = *work_;
    for (;;) {
        if (!w.packing) {  // the next atlas size: the glyphs laid out on it
            if (w.size == std::size(kAtlasSizes)) return Fail("the glyphs of " + name_ + " do not fit in a 2048 x 2048 atlas");
            a.width_ = kAtlasSizes[w.size][0];
            a.height_ = kAtlasSizes[w.size][1];
            a.coverage_.assign(static_cast<size_t>(a.width_) * static_cast<size_t>(a.height_), 0);
            // Padding keeps neighbours apart in the smaller mipmap levels.
            if (!stbtt_PackBegin(&w.pc, a.coverage_.data(), a.width_, a.height_, 0, 4, nullptr))
                return Fail("the glyphs of " + name_ + " do not fit in a 2048 x 2048 atlas");
            w.packing = true;
            w.range = {};
            w.range.font_size = a.bakeSize_;
            w.range.array_of_unicode_codepoints = w.cps.data();
            w.range.num_chars = static_cast<int>(w.cps.size());
            w.range.chardata_for_range = w.packed.data();
            std::fill(w.packed.begin(), w.packed.end(), stbtt_packedchar{});  // as the one call starts: none packed
            if (const char* failed = Guarded([&] {
                    w.packInfo.userdata = w.pc.user_allocator_context;
                    stbtt_InitFont(&w.packInfo, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0));
                    w.count = stbtt_PackFontRangesGatherRects(&w.pc, &w.packInfo, &w.range, 1, w.rects.data());
                    stbtt_PackFontRangesPackRects(&w.pc, w.rects.data(), w.count);
                }))
                return Damaged(failed);
            w.next = 0;
            w.ok = 1;
        }
        while (w.next < w.count) {
            stbtt_pack_range part = w.range;
            const int n = std::min(kGlyphsAStep, w.count - w.next);
            part.array_of_unicode_codepoints = w.cps.data() + w.next;
            part.num_chars = n;
            part.chardata_for_range = w.packed.data() + w.next;
            int ok = 0;
            if (const char* failed = Guarded(
                    [&] { ok = stbtt_PackFontRangesRenderIntoRects(&w.pc, &w.packInfo, &part, 1, w.rects.data() + w.next); }))
                return Damaged(failed);
            w.ok &= ok;
            w.next += n;
            if (w.next < w.count && timeUp()) return false;
        }
        stbtt_PackEnd(&w.pc);
        w.packing = false;
        if (w.ok) break;
        ++w.size;  // some did not fit: a larger atlas
    }
    a.glyphs_.clear();
    for (size_t i = 0; i < w.cps.size(); ++i) {
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(w.packed.data(), a.width_, a.height_, static_cast<int>(i), &x, &y, &q, 0);
        a.glyphs_.push_back({static_cast<uint32_t>(w.cps[i]), q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, x});
    }
    std::sort(a.glyphs_.begin(), a.glyphs_.end(),
              [](const FontAtlas::Glyph& x, const FontAtlas::Glyph& y) { return x.codepoint < y.codepoint; });
    work_.reset();
    done_ = true;
    return true;
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t cp) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp, [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    return it != glyphs_.end() && it->codepoint == cp ? &*it : nullptr;
}

// U+FFFD stands in for a character the font lacks, and blank_ for a missing U+FFFD, so callers
// have no null to handle. The reference lasts until the next load.
const FontAtlas::Glyph& FontAtlas::Resolve(uint32_t cp) const {
    if (auto g = Find(cp)) return *g;
    if (auto g = Find(kReplacement)) return *g;
    return blank_;
}

// Advances are summed at the bake size and scaled once: a sum of 100 gives 50 at half that size.
float FontAtlas::Measure(std::string_view utf8, float px) const {
    float k = px / bakeSize_, w = 0;
    for (size_t i = 0; i < utf8.size();) w += Resolve(NextCodepoint(utf8, i)).advance;
    return w * k;
}

// Centres the line on cx, cy. With an ascent of 40, a descent of -10 and k of 1, the baseline lies
// 15 below cy, so the line runs from cy - 25 to cy + 25. Returns the box around the glyph quads,
// or the bare point cx, cy when there are none.
Box FontAtlas::AddLine(DrawList& list, std::string_view utf8, float px, float cx, float cy, Colour colour) const {
    float k = px / bakeSize_;
    // Decoded twice in place rather than into a list: this runs for every label every frame.
    float width = 0;
    for (size_t i = 0; i < utf8.size();) width += Resolve(NextCodepoint(utf8, i)).advance;
    float penX = cx - width * k / 2;
    // The line box (ascent to descent) is centred, so digits and letters sit level in buttons.
    float baseline = cy + (ascent_ + descent_) / 2 * k;
    Box box{cx, cy, cx, cy};
    bool any = false;
    for (size_t i = 0; i < utf8.size();) {
        const Glyph& g = Resolve(NextCodepoint(utf8, i));
        // A glyph without width, such as a space, adds no quad but still moves the pen.
        if (g.x1 > g.x0) {
            Quad q;
            q.texture = kFontTexture;
            q.x0 = penX + g.x0 * k;
            q.y0 = baseline + g.y0 * k;
            q.x1 = penX + g.x1 * k;
            q.y1 = baseline + g.y1 * k;
            q.u0 = g.u0;
            q.v0 = g.v0;
            q.u1 = g.u1;
            q.v1 = g.v1;
            q.colour = colour;
            list.Add(q);
            // The first quad replaces the starting point, which would otherwise stretch the box to
            // the centre.
            if (!any) box = {q.x0, q.y0, q.x1, q.y1};
            box = {std::min(box.left, q.x0), std::min(box.top, q.y0), std::max(box.right, q.x1), std::max(box.bottom, q.y1)};
            any = true;
        }
        penX += g.advance * k;
    }
    return box;
}

}  // namespace zen
