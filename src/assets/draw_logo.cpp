#include "assets/draw_logo.h"

#include <array>
#include <vector>

#include "assets/draw_ball.h"
#include "assets/sdf.h"

namespace zentrel::assets {

namespace {

constexpr float kStroke = 21;   // stroke radius
constexpr float kOutline = 9;   // dark outline around the word
constexpr float kTop = 52;      // top of the letters
constexpr float kHeight = 150;  // letter height, strokes included

struct Stroke {
    enum Kind { Line, Arc } kind;
    Vec2 a, b;  // line ends, or arc centre in a and (radius, half aperture) in b
};

struct Letter {
    float width;                  // outer width, strokes included
    std::vector<Stroke> strokes;  // in the inner box: (0,0) .. (w,h) between stroke centres
    Colour colour;
    float tilt;  // degrees
    float lift;  // pixels up
};

std::vector<Letter> Letters() {
    const float h = kHeight - 2 * kStroke;
    auto line = [](Vec2 a, Vec2 b) { return Stroke{Stroke::Line, a, b}; };
    auto inner = [](float width) { return width - 2 * kStroke; };
    std::vector<Letter> out;
    auto z = [&](float w) {
        float i = inner(w);
        return std::vector<Stroke>{line({0, 0}, {i, 0}), line({i, 0}, {0, h}), line({0, h}, {i, h})};
    };
    auto e = [&](float w) {
        float i = inner(w);
        return std::vector<Stroke>{line({0, 0}, {0, h}), line({0, 0}, {i, 0}), line({0, h / 2}, {i * 0.55f, h / 2}), line({0, h}, {i, h})};
    };
    auto n = [&](float w) {
        float i = inner(w);
        return std::vector<Stroke>{line({0, h}, {0, 0}), line({0, 0}, {i, h}), line({i, h}, {i, 0})};
    };
    auto t = [&](float w) {
        float i = inner(w);
        return std::vector<Stroke>{line({0, 0}, {i, 0}), line({i / 2, 0}, {i / 2, h})};
    };
    auto r = [&](float w) {
        float i = inner(w);
        float bowl = h * 0.27f;
        float x = i - bowl;
        return std::vector<Stroke>{line({0, h}, {0, 0}), line({0, 0}, {x, 0}), Stroke{Stroke::Arc, {x, bowl}, {bowl, kPi / 2}},
                                   line({x, 2 * bowl}, {0, 2 * bowl}), line({x * 0.8f, 2 * bowl}, {i, h})};
    };
    auto l = [&](float w) {
        float i = inner(w);
        return std::vector<Stroke>{line({0, 0}, {0, h}), line({0, h}, {i, h})};
    };
    out.push_back({100, z(100), Hex(0xF0384A), -5, 0});
    out.push_back({86, e(86), Hex(0xFF8A1E), 3, 6});
    out.push_back({108, n(108), Hex(0xFFC81E), -3, -3});
    out.push_back({100, t(100), Hex(0x46C840), 4, 5});
    out.push_back({102, r(102), Hex(0x3CCBF4), -4, -3});
    out.push_back({86, e(86), Hex(0x3A6CF0), 3, 5});
    out.push_back({84, l(84), Hex(0xA04AE0), -5, 0});
    return out;
}

struct Placed {
    const Letter* letter;
    Vec2 origin;  // inner box top-left, design space
    Vec2 pivot;
    float angle;
    float reach;  // radius round the pivot that holds the whole letter
    // cos and sin of -angle, taken once: a letter's distance is asked for at every pixel near it
    float undoCos = std::cos(-angle), undoSin = std::sin(-angle);
};

// Beyond this, a cheap lower bound stands in for the distance: nothing drawn reaches that far
// from a letter (the shadow reaches furthest, 16: its outline 9 and half its softness 7).
constexpr float kFar = 20;

float LetterDistance(const Placed& p, Vec2 q) {
    float bound = Length(q - p.pivot) - p.reach;
    if (bound > kFar) return bound;
    q = p.pivot + Rotate(q - p.pivot, p.undoCos, p.undoSin) - p.origin;  // RotateAbout(q, p.pivot, -p.angle)
    float d = 1e9f;
    for (const Stroke& s : p.letter->strokes) {
        if (s.kind == Stroke::Line) {
            d = std::min(d, SdCapsule(q, s.a, s.b, kStroke));
        } else {
            d = std::min(d, SdArc(q, s.a, s.b.x, kStroke, 0, s.b.y));
        }
    }
    return d;
}

}  // namespace

void DrawLogo(Canvas& c, Vec2 origin, float scale) {
    static const std::vector<Letter> word = Letters();
    const float gap = 10;
    float total = -gap;
    for (const Letter& l : word) total += l.width + gap;
    std::vector<Placed> placed;
    float x = (800 - total) * 0.5f;
    for (const Letter& l : word) {
        Vec2 o{x + kStroke, kTop + kStroke - l.lift};
        Vec2 pivot{x + l.width * 0.5f, kTop + kHeight * 0.5f - l.lift};
        float reach = Length(Vec2{l.width, kHeight}) * 0.5f;
        placed.push_back({&l, o, pivot, l.tilt * kPi / 180, reach});
        x += l.width + gap;
    }
    auto toDesign = [&](Vec2 p) { return (p - origin) / scale; };
    auto word_d = [&](Vec2 q) {
        float d = 1e9f;
        for (const Placed& p : placed) d = std::min(d, LetterDistance(p, q));
        return d;
    };
    const Box box{static_cast<int>(origin.x), static_cast<int>(origin.y), static_cast<int>(origin.x + 800 * scale) + 1,
                  static_cast<int>(origin.y + 260 * scale) + 1};

    // Shadow, then the dark outline around the whole word.
    Fill(
        c,
        [&](Vec2 p) {
            return (word_d(toDesign(p) - Vec2{0, 10}) - kOutline) * scale;
        },
        Solid(WithAlpha(Hex(0x10041E), 0.5f)), 14 * scale, box);
    Fill(
        c, [&](Vec2 p) { return (word_d(toDesign(p)) - kOutline) * scale; }, Solid(Hex(0x2A1250)), 1.0f, box);
    for (const Placed& pl : placed) {
        const Colour base = pl.letter->colour;
        const float span = (pl.reach + 12) * scale;
        Box lb = BoxAround(origin + pl.pivot * scale, span, span);
        auto d = [&](Vec2 p, Vec2 shift, float grow) { return (LetterDistance(pl, toDesign(p) - shift) - grow) * scale; };
        // Extruded depth below each letter.
        Fill(
            c,
            [&](Vec2 p) {
                return d(p, Vec2{0, 7}, 0);
            },
            Solid(Saturate(Darken(base, 0.45f), 0.2f)), 1.0f, lb);
        const float top = origin.y + (kTop - 10) * scale, bottom = origin.y + (kTop + kHeight) * scale;
        Fill(
            c,
            [&](Vec2 p) {
                return d(p, Vec2{0, 0}, 0);
            },
            [&](Vec2 p) {
                float t = Clamp01((p.y - top) / (bottom - top));
                return t < 0.5f ? Mix(Lighten(base, 0.3f), base, t * 2) : Mix(base, Darken(base, 0.2f), (t - 0.5f) * 2);
            },
            1.0f, lb);
        // Gloss on the upper side of every stroke.
        Fill(
            c,
            [&](Vec2 p) {
                return std::max(d(p, Vec2{0, -kStroke * 0.45f}, -kStroke * 0.5f), d(p, Vec2{0, 0}, -4));
            },
            Solid(WithAlpha(kWhite, 0.38f)), 1.5f * scale, lb);
    }
    // Balls as accents at the ends of the E bars.
    struct Accent {
        int letter;
        Vec2 at;  // inner-box position
        int ball;
    };
    const float h = kHeight - 2 * kStroke;
    const Accent accents[] = {{1, {86 - 2 * kStroke * 0.4f, h / 2}, 2}, {5, {86 - 2 * kStroke * 0.4f, h / 2}, 0}};
    for (const Accent& a : accents) {
        const Placed& pl = placed[static_cast<std::size_t>(a.letter)];
        Vec2 design = RotateAbout(pl.origin + a.at, pl.pivot, pl.angle);
        Vec2 at = origin + design * scale;
        float r = 23 * scale;
        Fill(
            c, [&](Vec2 p) { return SdCircle(p, at, r + kOutline * scale * 0.8f); }, Solid(Hex(0x2A1250)), 1.0f, BoxAround(at, r * 2));
        DrawBall(c, at, r, BallKinds()[static_cast<std::size_t>(a.ball)], false, false);
    }
}

}  // namespace zentrel::assets
