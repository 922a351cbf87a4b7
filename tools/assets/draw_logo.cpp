#include "draw_logo.h"

#include <array>
#include <vector>

#include "draw_ball.h"
#include "sdf.h"

namespace gen {

namespace {

constexpr float kStroke = 21;   // stroke radius
constexpr float kOutline = 9;   // dark outline around the word
constexpr float kTop = 52;      // top of the letters
constexpr float kHeight = 150;  // letter height, strokes included

struct Stroke {
  enum Kind { Line, Arc } kind;
  Vec2 a, b;          // line ends, or arc centre in a and (radius, half aperture) in b
};

struct Letter {
  float width;                  // outer width, strokes included
  std::vector<Stroke> strokes;  // in the inner box: (0,0) .. (w,h) between stroke centres
  Color color;
  float tilt;   // degrees
  float lift;   // pixels up
};

std::vector<Letter> letters() {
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
    return std::vector<Stroke>{line({0, 0}, {0, h}), line({0, 0}, {i, 0}),
                               line({0, h / 2}, {i * 0.55f, h / 2}), line({0, h}, {i, h})};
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
    return std::vector<Stroke>{line({0, h}, {0, 0}), line({0, 0}, {x, 0}),
                               Stroke{Stroke::Arc, {x, bowl}, {bowl, kPi / 2}},
                               line({x, 2 * bowl}, {0, 2 * bowl}), line({x * 0.8f, 2 * bowl}, {i, h})};
  };
  auto l = [&](float w) {
    float i = inner(w);
    return std::vector<Stroke>{line({0, 0}, {0, h}), line({0, h}, {i, h})};
  };
  out.push_back({100, z(100), hex(0xF0384A), -5, 0});
  out.push_back({86, e(86), hex(0xFF8A1E), 3, 6});
  out.push_back({108, n(108), hex(0xFFC81E), -3, -3});
  out.push_back({100, t(100), hex(0x46C840), 4, 5});
  out.push_back({102, r(102), hex(0x3CCBF4), -4, -3});
  out.push_back({86, e(86), hex(0x3A6CF0), 3, 5});
  out.push_back({84, l(84), hex(0xA04AE0), -5, 0});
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

// Beyond this, a cheap lower bound stands in for the distance: nothing
// drawn reaches that far from a letter.
constexpr float kFar = 48;

float letterDistance(const Placed& p, Vec2 q) {
  float bound = length(q - p.pivot) - p.reach;
  if (bound > kFar) return bound;
  q = p.pivot + rotate(q - p.pivot, p.undoCos, p.undoSin) - p.origin;  // rotateAbout(q, p.pivot, -p.angle)
  float d = 1e9f;
  for (const Stroke& s : p.letter->strokes) {
    if (s.kind == Stroke::Line) {
      d = std::min(d, sdCapsule(q, s.a, s.b, kStroke));
    } else {
      d = std::min(d, sdArc(q, s.a, s.b.x, kStroke, 0, s.b.y));
    }
  }
  return d;
}

}  // namespace

void drawLogo(Canvas& c, Vec2 origin, float scale) {
  static const std::vector<Letter> word = letters();
  const float gap = 10;
  float total = -gap;
  for (const Letter& l : word) total += l.width + gap;
  std::vector<Placed> placed;
  float x = (800 - total) * 0.5f;
  for (const Letter& l : word) {
    Vec2 o{x + kStroke, kTop + kStroke - l.lift};
    Vec2 pivot{x + l.width * 0.5f, kTop + kHeight * 0.5f - l.lift};
    float reach = length(Vec2{l.width, kHeight}) * 0.5f;
    placed.push_back({&l, o, pivot, l.tilt * kPi / 180, reach});
    x += l.width + gap;
  }
  auto toDesign = [&](Vec2 p) { return (p - origin) / scale; };
  auto word_d = [&](Vec2 q) {
    float d = 1e9f;
    for (const Placed& p : placed) d = std::min(d, letterDistance(p, q));
    return d;
  };
  const Box box{static_cast<int>(origin.x), static_cast<int>(origin.y),
                static_cast<int>(origin.x + 800 * scale) + 1, static_cast<int>(origin.y + 260 * scale) + 1};

  // Shadow, then the dark outline around the whole word.
  fill(
      c, [&](Vec2 p) { return (word_d(toDesign(p) - Vec2{0, 10}) - kOutline) * scale; },
      solid(withAlpha(hex(0x10041E), 0.5f)), 14 * scale, box);
  fill(
      c, [&](Vec2 p) { return (word_d(toDesign(p)) - kOutline) * scale; },
      solid(hex(0x2A1250)), 1.0f, box);
  for (const Placed& pl : placed) {
    const Color base = pl.letter->color;
    const float span = (pl.reach + 12) * scale;
    Box lb = boxAround(origin + pl.pivot * scale, span, span);
    auto d = [&](Vec2 p, Vec2 shift, float grow) {
      return (letterDistance(pl, toDesign(p) - shift) - grow) * scale;
    };
    // Extruded depth below each letter.
    fill(c, [&](Vec2 p) { return d(p, Vec2{0, 7}, 0); }, solid(saturate(darken(base, 0.45f), 0.2f)),
         1.0f, lb);
    const float top = origin.y + (kTop - 10) * scale, bottom = origin.y + (kTop + kHeight) * scale;
    fill(
        c, [&](Vec2 p) { return d(p, Vec2{0, 0}, 0); },
        [&](Vec2 p) {
          float t = clamp01((p.y - top) / (bottom - top));
          return t < 0.5f ? mix(lighten(base, 0.3f), base, t * 2) : mix(base, darken(base, 0.2f), (t - 0.5f) * 2);
        },
        1.0f, lb);
    // Gloss on the upper side of every stroke.
    fill(
        c,
        [&](Vec2 p) {
          return std::max(d(p, Vec2{0, -kStroke * 0.45f}, -kStroke * 0.5f), d(p, Vec2{0, 0}, -4));
        },
        solid(withAlpha(kWhite, 0.38f)), 1.5f * scale, lb);
  }
  // Balls as accents at the ends of the E bars.
  struct Accent {
    int letter;
    Vec2 at;  // inner-box position
    int ball;
  };
  const float h = kHeight - 2 * kStroke;
  const Accent accents[] = {{1, {86 - 2 * kStroke * 0.4f, h / 2}, 2},
                            {5, {86 - 2 * kStroke * 0.4f, h / 2}, 0}};
  for (const Accent& a : accents) {
    const Placed& pl = placed[static_cast<std::size_t>(a.letter)];
    Vec2 design = rotateAbout(pl.origin + a.at, pl.pivot, pl.angle);
    Vec2 at = origin + design * scale;
    float r = 23 * scale;
    fill(
        c, [&](Vec2 p) { return sdCircle(p, at, r + kOutline * scale * 0.8f); }, solid(hex(0x2A1250)),
        1.0f, boxAround(at, r * 2));
    drawBall(c, at, r, ballKinds()[static_cast<std::size_t>(a.ball)], false, false);
  }
}

}  // namespace gen
