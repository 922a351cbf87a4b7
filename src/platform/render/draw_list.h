#pragma once
// What one frame draws, as textured quads in framebuffer pixels (origin top left), back to front.
// Built on the CPU without any GL call, so it can be tested and timed; a backend submits it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zen {

using TextureId = uint32_t;
inline constexpr TextureId kWhiteTexture = 0;  // a plain colour
inline constexpr TextureId kFontTexture = 1;   // the glyph atlas

// Numbers the pictures a frame uses; the backend loads each one the first time it meets its id.
class TextureNames {
public:
    TextureNames();
    TextureId Id(const std::string& sprite);
    const std::string& Name(TextureId id) const { return names_[id]; }
    size_t Count() const { return names_.size(); }

private:
    std::unordered_map<std::string, TextureId> ids_;
    std::vector<std::string> names_;
};

// The resource path of a sprite name: "ball_red" is "sprites/ball_red"; a name with a folder in it
// ("image/Zentrel") is already a resource path.
std::string SpriteResourcePath(const std::string& sprite);

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};

struct Quad {
    TextureId texture = kWhiteTexture;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Colour colour;  // straight alpha; the backend premultiplies
};

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct DrawList {
    int width = 0, height = 0;  // framebuffer pixels
    std::vector<Quad> quads;
    // Where the first text would have gone among the quads when the font had no glyphs yet (none
    // of its quads are in the list then); quads.size() and more when there was none.
    std::size_t textWaiting = static_cast<std::size_t>(-1);
    void Clear(int w, int h) {
        width = w;
        height = h;
        quads.clear();
        textWaiting = static_cast<std::size_t>(-1);
    }
    void NoteTextWaiting() { textWaiting = std::min(textWaiting, quads.size()); }
    void Add(const Quad& q) {
        if (q.colour.a > 0.f && q.x1 > q.x0 && q.y1 > q.y0) quads.push_back(q);
    }
};

// Whether a frame's list must be drawn: not when it is the picture drawn last (the surface still
// shows it), except once `refreshSeconds` have passed, in case the system dropped the surface.
class RedrawGate {
public:
    explicit RedrawGate(double refreshSeconds = 1.0) : refresh_(refreshSeconds) {}
    // Records the list as drawn when it answers true.
    bool NeedsDraw(const DrawList& list, double now);

private:
    DrawList shown_;
    double shownAt_ = 0;
    bool any_ = false;
    double refresh_;
};

// The order a list's quads are submitted in, grouped into runs of one texture each (one draw
// call per run). A quad joins the latest run of its texture when it overlaps no quad of the
// runs after that one, so what is drawn over what, and so the picture, stays the same.
class BatchPlan {
public:
    struct Run {
        TextureId texture;
        size_t first, count;  // a span of Order()
    };
    void Plan(const DrawList& list);
    const std::vector<uint32_t>& Order() const { return order_; }
    const std::vector<Run>& Runs() const { return runs_; }

private:
    struct Group {
        TextureId texture;
        uint32_t head, tail;  // quads of the group, linked through next_
        uint32_t count;
    };
    std::vector<Group> groups_;
    std::vector<uint32_t> next_, order_;
    std::vector<Run> runs_;
};

}  // namespace zen

namespace zen {

// A whole texture stretched over a box (the white texture gives a plain rectangle).
inline void AddBox(DrawList& list, TextureId texture, const Box& b, Colour c) {
    Quad q;
    q.texture = texture;
    q.x0 = b.left;
    q.y0 = b.top;
    q.x1 = b.right;
    q.y1 = b.bottom;
    q.colour = c;
    list.Add(q);
}

}  // namespace zen
