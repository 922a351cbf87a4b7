/*
 * Walks the tables, character map and glyph outlines of a TrueType file held in memory and stops
 * at the first thing it refuses. CheckTrueType runs Checker::Tables first, which records the table
 * offsets, glyph count and index format that the later steps rely on and ends with the character
 * map. Only then is stb_truetype started and asked for the glyph of each wanted codepoint, whose
 * outline is walked, composites through their parts. Failure travels back as false, with the
 * reason left in the caller's string.
 */
#include "platform/render/font_check.h"

#include <algorithm>
#include <cstdint>
#include <map>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace zen {

namespace {

// Depth is 0 at the glyph asked for, so a chain of 17 glyphs passes and an 18th fails.
constexpr int kMaxComponentDepth = 16;        // composite glyphs made of composites, as deep as this
constexpr long kMaxPointsPerGlyph = 1 << 17;  // far above any real glyph; bounds the rasteriser's work

// Packs the characters big-endian, as U32 reads a tag from the file: "cmap" becomes 0x636D6170.
uint32_t TagOf(const char* tag) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(tag[i]);
    return v;
}

struct Table {
    uint32_t offset = 0, length = 0;
    bool found = false;
};

// Big-endian reads at absolute file offsets. Only Has tests bounds; the others index the bytes
// directly, so a caller must first have shown that the range exists. The bytes are held by
// reference and must outlive the reader.
class Reader {
public:
    explicit Reader(const std::vector<unsigned char>& b) : b_(b) {}
    // The subtraction runs only once at is known to be within the size, so it cannot wrap however
    // large n is.
    bool Has(uint64_t at, uint64_t n) const { return at <= b_.size() && n <= b_.size() - at; }
    uint32_t U8(uint64_t at) const { return b_[at]; }
    uint32_t U16(uint64_t at) const { return (uint32_t{b_[at]} << 8) | b_[at + 1]; }
    int32_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const { return (U16(at) << 16) | U16(at + 2); }

private:
    const std::vector<unsigned char>& b_;
};

// Tables must have succeeded before Glyph is called, since the glyph walk uses the offsets and
// counts it stores.
class Checker {
public:
    Checker(const std::vector<unsigned char>& ttf, std::string& why) : r_(ttf), why_(why) {}

    // The result is false whatever the text, so a check can end in "return Fail(...)" or "ok ||
    // Fail(...)".
    bool Fail(const std::string& what) {
        why_ = what;
        return false;
    }

    // The table directory, and the tables the rasteriser reads (the first of each tag, as it does).
    bool Tables() {
        if (!r_.Has(0, 12)) return Fail("it is too short for a font header");
        uint32_t version = r_.U32(0);
        if (version == 0x74746366) return Fail("it is a font collection, not one font");
        if (version == 0x4F54544F) return Fail("it has PostScript outlines, not TrueType ones");
        if (version != 0x00010000 && version != 0x74727565) return Fail("it is not a TrueType font");
        uint32_t count = r_.U16(4);
        // A 12-byte header, then 16 bytes a record: ten tables need 172 bytes.
        if (!r_.Has(12, 16ull * count)) return Fail("its table directory runs past the end of the file");
        for (const char* tag : {"cmap", "loca", "head", "glyf", "hhea", "hmtx", "maxp"}) {
            Table& t = tables_[tag];
            for (uint32_t i = 0; i < count && !t.found; ++i) {
                uint64_t rec = 12 + 16ull * i;
                if (r_.U32(rec) == TagOf(tag)) t = {r_.U32(rec + 8), r_.U32(rec + 12), true};
            }
            if (!t.found) return Fail(std::string("it has no '") + tag + "' table");
            // Offset 0 is refused too, because stb_truetype takes it to mean that the table is
            // absent.
            if (t.offset == 0 || !r_.Has(t.offset, t.length)) return Fail(std::string("its '") + tag + "' table lies outside the file");
        }
        const Table &head = tables_["head"], &hhea = tables_["hhea"], &maxp = tables_["maxp"], &hmtx = tables_["hmtx"],
                    &loca = tables_["loca"];
        // These lengths cover the fixed fields read below, such as the index format at byte 50 of
        // head and the metric count at byte 34 of hhea.
        if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return Fail("its head, hhea or maxp table is cut short");
        numGlyphs_ = r_.U16(maxp.offset + 4);
        locaFormat_ = r_.U16(head.offset + 50);
        if (numGlyphs_ == 0) return Fail("it has no glyphs");
        if (locaFormat_ > 1) return Fail("its glyph index has an unknown format");
        // There is one entry more than there are glyphs, because a glyph ends where the next
        // begins: 100 glyphs need 202 bytes in the short format, 404 in the long.
        if (uint64_t(numGlyphs_ + 1) * (locaFormat_ ? 4 : 2) > loca.length) return Fail("its glyph index is cut short");
        uint32_t longMetrics = r_.U16(hhea.offset + 34);
        // The first longMetrics glyphs take 4 bytes each and the rest 2: 100 glyphs with 10 long
        // entries need 40 + 180 = 220 bytes.
        if (longMetrics == 0 || longMetrics > numGlyphs_ || 4ull * longMetrics + 2ull * (numGlyphs_ - longMetrics) > hmtx.length)
            return Fail("its horizontal metrics do not cover its glyphs");
        // stb_truetype scales a font to a pixel height by dividing by this difference.
        if (r_.S16(hhea.offset + 4) - r_.S16(hhea.offset + 6) <= 0) return Fail("its ascent is not above its descent");
        return Mapping();
    }

    // The character map the rasteriser picks (the last Unicode one), bounded for every lookup.
    bool Mapping() {
        const Table& cmap = tables_["cmap"];
        if (cmap.length < 4) return Fail("its character map is cut short");
        uint32_t count = r_.U16(cmap.offset + 2);
        if (4ull + 8ull * count > cmap.length) return Fail("its character map's records run past the table");
        uint64_t map = 0;
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t rec = cmap.offset + 4ull + 8ull * i;
            uint32_t platform = r_.U16(rec), encoding = r_.U16(rec + 2);
            // There is no break, so a later match replaces an earlier one. The sum is 64-bit, so a
            // huge offset cannot wrap back into the file.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) map = cmap.offset + uint64_t(r_.U32(rec + 4));
        }
        // Zero can stand for "none" because Tables has already refused a cmap table at offset 0.
        if (map == 0) return Fail("it has no Unicode character map");
        if (!r_.Has(map, 4)) return Fail("its character map lies outside the file");
        bool inside = false;
        switch (r_.U16(map)) {
            // The declared length counts the 6 bytes ahead of the glyph array, so a shorter one is
            // raised to 6.
            case 0: inside = r_.Has(map, r_.U16(map + 2) < 6 ? 6 : r_.U16(map + 2)); break;
            case 6: inside = r_.Has(map, 10) && r_.Has(map + 10, 2ull * r_.U16(map + 8)); break;
            // Both formats hold 12-byte groups after a 16-byte header; the count is a full 32
            // bits, hence the 64-bit product.
            case 12:
            case 13: inside = r_.Has(map, 16) && r_.Has(map + 16, 12ull * r_.U32(map + 12)); break;
            case 4: return SegmentMap(map);
            default: return Fail("its character map has a format the game cannot read");
        }
        return inside || Fail("its character map runs past the end of the file");
    }

    // Format 4 keeps four parallel arrays of 16-bit values, one entry a segment: last codes, first
    // codes, deltas and range offsets, with 2 spare bytes after the first array.
    bool SegmentMap(uint64_t map) {
        if (!r_.Has(map, 14)) return Fail("its character map is cut short");
        uint32_t segments = r_.U16(map + 6) >> 1;
        if (segments == 0 || !r_.Has(map, 16 + 8ull * segments)) return Fail("its character map's segments run past the end of the file");
        // The lookup's binary search trusts these three: they must be the ones the segment count implies.
        uint32_t range = 1, selector = 0;
        while (range * 2 <= segments) range *= 2, ++selector;
        // For 39 segments the range is 32, the selector 5 and the shift 7. The file stores range
        // and shift doubled, as 64 and 14, so both are halved before comparing.
        if ((r_.U16(map + 8) >> 1) != range || r_.U16(map + 10) != selector || (r_.U16(map + 12) >> 1) != segments - range)
            return Fail("its character map's search fields do not match its segments");
        // With 39 segments, ends begins at map + 14, starts at map + 94 and offsets at map + 250;
        // the last step jumps over both starts and deltas.
        uint64_t ends = map + 14, starts = ends + 2ull * segments + 2, offsets = starts + 4ull * segments;
        for (uint32_t i = 0; i < segments; ++i) {
            uint32_t start = r_.U16(starts + 2ull * i), last = r_.U16(ends + 2ull * i), offset = r_.U16(offsets + 2ull * i);
            // With a zero offset the glyph comes from the delta alone, so there is no further read
            // to bound.
            if (offset == 0 || start > last) continue;
            // The offset counts from its own place in the array. Testing the last code is enough,
            // as its entry lies furthest: codes 0x20 to 0x7E end 188 bytes after the first entry.
            if (!r_.Has(offsets + 2ull * i + offset + 2ull * (last - start), 2))
                return Fail("its character map points past the end of the file");
        }
        return true;
    }

    // The point total starts afresh on each call, so the limit applies to each requested glyph,
    // while walked_ carries over between calls.
    bool Glyph(int glyph) {
        if (glyph < 0 || uint32_t(glyph) >= numGlyphs_)
            return Fail("its character map names glyph " + std::to_string(glyph) + ", which it does not have");
        long points = 0;
        int height = 0;
        return Outline(uint32_t(glyph), 0, points, height);
    }

private:
    // One glyph's outline as the rasteriser walks it; composites followed to their parts.
    // `height` comes back as how deep the glyph's parts nest (0 for a simple glyph).
    bool Outline(uint32_t glyph, int depth, long& points, int& height) {
        auto deep = [&] { return Fail("its composite glyphs nest deeper than " + std::to_string(kMaxComponentDepth) + " (or loop)"); };
        // This is also what ends a loop of composites, since a glyph enters walked_ only after its
        // whole walk has succeeded.
        if (depth > kMaxComponentDepth) return deep();
        if (auto it = walked_.find(glyph); it != walked_.end()) {
            height = it->second.height;
            // The stored walk may have begun nearer the top, so its height is tested again from
            // here: a glyph of height 3 met at depth 14 would reach 17 and fails.
            if (depth + height > kMaxComponentDepth) return deep();
            return (points += it->second.points) <= kMaxPointsPerGlyph || Fail("a glyph has too many points");
        }
        const Table &loca = tables_["loca"], &glyf = tables_["glyf"];
        // Short entries hold half the real offset. Reading the entry after this glyph's is within
        // bounds because Tables required the extra one.
        uint64_t g1 = locaFormat_ ? r_.U32(loca.offset + 4ull * glyph) : 2ull * r_.U16(loca.offset + 2ull * glyph);
        uint64_t g2 = locaFormat_ ? r_.U32(loca.offset + 4ull * glyph + 4) : 2ull * r_.U16(loca.offset + 2ull * glyph + 2);
        if (g1 > g2 || g2 > glyf.length) return Fail("glyph " + std::to_string(glyph) + " lies outside the glyph table");
        long own = 0;
        height = 0;
        // Equal offsets mean a glyph with no outline, such as a space; it counts no points.
        if (g1 != g2) {
            uint64_t at = glyf.offset + g1, end = glyf.offset + g2;
            if (end - at < 10) return Fail("glyph " + std::to_string(glyph) + " is cut short");
            if (r_.S16(at + 2) > r_.S16(at + 6) || r_.S16(at + 4) > r_.S16(at + 8))
                return Fail("glyph " + std::to_string(glyph) + " has an inside-out box");
            int32_t contours = r_.S16(at);
            // A negative contour count marks a composite glyph.
            bool ok = contours >= 0 ? Simple(glyph, at, end, uint32_t(contours), own) : Composite(glyph, at, end, depth, own, height);
            if (!ok) return false;
        }
        walked_[glyph] = {own, height};
        return (points += own) <= kMaxPointsPerGlyph || Fail("a glyph has too many points");
    }

    bool Simple(uint32_t glyph, uint64_t at, uint64_t end, uint32_t contours, long& points) {
        auto cut = [&] { return Fail("glyph " + std::to_string(glyph) + "'s outline runs past its end"); };
        if (contours == 0) return true;
        uint64_t p = at + 10;
        // The 2 extra bytes are the instruction length, read right after the contour ends.
        if (p + 2ull * contours + 2 > end) return cut();
        uint32_t previous = 0, lastStart = 0;
        for (uint32_t c = 0; c < contours; ++c) {
            uint32_t e = r_.U16(p + 2ull * c);
            if (c > 0 && e <= previous) return Fail("glyph " + std::to_string(glyph) + "'s contours are out of order");
            // Each entry is the index of a contour's last point, so with ends 3 and 9 the last
            // contour starts at point 4 and there are 10 points.
            if (c + 1 == contours) lastStart = c == 0 ? 0 : previous + 1;
            previous = e;
        }
        uint32_t n = previous + 1;
        p += 2ull * contours;
        p += 2 + r_.U16(p);  // instructions
        if (p > end) return cut();
        std::vector<uint8_t> flags(n);
        for (uint32_t i = 0, repeat = 0, f = 0; i < n; ++i) {
            if (repeat == 0) {
                if (p >= end) return cut();
                f = r_.U8(p++);
                // Bit 8 says that the next byte counts further points sharing this flag: a count
                // of 3 covers four points in all. f keeps its value across those turns.
                if (f & 8) {
                    if (p >= end) return cut();
                    repeat = r_.U8(p++);
                }
            } else {
                --repeat;
            }
            flags[i] = uint8_t(f);
        }
        uint64_t coordinates = 0;
        // For x, bit 2 means one byte; without it, bit 16 means none and otherwise two. Bits 4 and
        // 32 do the same for y. A flag of 0 takes 4 bytes, 0x31 takes none.
        for (uint8_t f : flags) coordinates += ((f & 2) ? 1 : (f & 16) ? 0 : 2) + ((f & 4) ? 1 : (f & 32) ? 0 : 2);
        if (coordinates > end - p) return cut();
        // A last contour of one off-curve point makes the rasteriser look one point further.
        if (lastStart == n - 1 && !(flags[n - 1] & 1)) return Fail("glyph " + std::to_string(glyph) + " ends in a lone control point");
        // The loose bound stb_truetype uses for a glyph's vertices: 10 points in 2 contours count
        // as 14.
        points = long(n) + 2L * long(contours);
        return true;
    }

    // Calls back into Outline for each part, so points gathers the totals of the whole tree, a
    // repeated part counting each time it is used.
    bool Composite(uint32_t glyph, uint64_t at, uint64_t end, int depth, long& points, int& height) {
        auto cut = [&] { return Fail("glyph " + std::to_string(glyph) + "'s parts run past its end"); };
        uint64_t p = at + 10;
        for (bool more = true; more;) {
            if (p + 4 > end) return cut();
            uint32_t flags = r_.U16(p), part = r_.U16(p + 2);
            p += 4;
            if (!(flags & 2))
                return Fail("glyph " + std::to_string(glyph) + " places a part by matching points, which the game cannot draw");
            p += (flags & 1) ? 4 : 2;
            // A part may carry one scale, separate x and y scales or a 2 by 2 matrix, at 2 bytes a
            // value. Flags 0x43 skip 4 bytes of offsets and 4 of scales.
            p += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            if (p > end) return cut();
            // Outline indexes loca by this number without testing it, so it has to be refused
            // here.
            if (part >= numGlyphs_)
                return Fail("glyph " + std::to_string(glyph) + " is made of glyph " + std::to_string(part) + ", which it does not have");
            int below = 0;
            if (!Outline(part, depth + 1, points, below)) return false;
            // One more than the deepest part: parts of height 0 and 2 give 3.
            height = std::max(height, below + 1);
            more = flags & 0x20;
        }
        return true;
    }

    Reader r_;
    std::string& why_;
    std::map<std::string, Table> tables_;
    uint32_t numGlyphs_ = 0, locaFormat_ = 0;
    struct Walked {
        long points;
        int height;
    };
    std::map<uint32_t, Walked> walked_;  // glyphs already walked
};

}  // namespace

// A codepoint the font lacks maps to glyph 0 and is passed over, so a missing character is not a
// failure.
bool CheckTrueType(const std::vector<unsigned char>& ttf, const std::vector<int>& codepoints, std::string& why) {
    Checker check(ttf, why);
    if (!check.Tables()) return false;
    stbtt_fontinfo info;
    // Safe now: every table it reads at start, and every lookup of the map, lies inside the file.
    if (!stbtt_InitFont(&info, ttf.data(), 0)) return check.Fail("it is not a TrueType font");
    for (int cp : codepoints) {
        int glyph = stbtt_FindGlyphIndex(&info, cp);
        if (glyph != 0 && !check.Glyph(glyph)) return false;
    }
    return true;
}

}  // namespace zen
