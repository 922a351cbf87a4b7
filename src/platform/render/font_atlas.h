#pragma once
// The glyphs the game shows, baked once from a TrueType file into one coverage atlas: ASCII and
// Latin-1, digits (Latin, Arabic-Indic, Persian) and the Arabic presentation forms. Text is laid out
// left to right exactly as stored: the game's Persian strings are already shaped and in visual
// order, so no shaping or reordering happens here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_list.h"

namespace zen {

class ResourceLoader;

class FontAtlas {
public:
    struct Glyph {
        uint32_t codepoint = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bake pixels, from the pen on the baseline (y down)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    // False with `error` when the file cannot be read or parsed.
    bool Load(const std::string& ttfPath, std::string& error);
    // The same from the file's bytes; `name` stands for the file in the message.
    bool LoadBytes(const std::vector<unsigned char>& ttf, const std::string& name, std::string& error);
    // The font file `name` from the resource loader ("DejaVuSans-Bold.ttf").
    bool Load(ResourceLoader& resources, const std::string& name, std::string& error);
    bool Loaded() const { return !glyphs_.empty(); }

    const Glyph* Find(uint32_t codepoint) const;  // null when not baked
    float BakeSize() const { return bakeSize_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Coverage() const { return coverage_; }  // width * height bytes
    size_t GlyphCount() const { return glyphs_.size(); }

    // Width in pixels of a line at pixel height `px`.
    float Measure(std::string_view utf8, float px) const;
    // Lays one line centred on (cx, cy) into the list; returns the box its glyphs cover.
    Box AddLine(DrawList& list, std::string_view utf8, float px, float cx, float cy, Colour colour) const;

private:
    friend class FontBake;
    const Glyph& Resolve(uint32_t codepoint) const;  // missing glyphs show the replacement mark
    float bakeSize_ = 64;
    float ascent_ = 0, descent_ = 0;  // bake pixels; descent is negative
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> coverage_;
    std::vector<Glyph> glyphs_;  // sorted by codepoint
    Glyph blank_;
};

// A font's bake a little at a time, for a page that spends no long frame on it: the same glyphs
// and coverage as LoadBytes (which is this in one go). The first step checks the file and lays
// the glyphs out; the steps after it draw them, a few glyphs at a time.
class FontBake {
public:
    FontBake(FontAtlas& into, std::vector<unsigned char> ttf, std::string name);
    ~FontBake();
    FontBake(const FontBake&) = delete;
    FontBake& operator=(const FontBake&) = delete;
    // Works until `timeUp` answers true (asked after each few glyphs, so every step draws some);
    // true once done: the atlas is loaded, or Error() says why not (the atlas is then empty).
    bool Step(const std::function<bool()>& timeUp);
    const std::string& Error() const { return error_; }

private:
    struct Work;
    bool Fail(std::string error);
    bool Damaged(const char* check);
    FontAtlas& atlas_;
    std::vector<unsigned char> ttf_;
    std::string name_, error_;
    std::unique_ptr<Work> work_;
    bool done_ = false;
};

// Decodes UTF-8; a malformed sequence yields U+FFFD and moves on by one byte.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
// One step of the same: the codepoint at byte i, and i moved past it (i < text.size()).
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace zen
