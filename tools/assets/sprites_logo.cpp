/*
 * Draws the title and share pictures and writes them as PNG. The share scene is painted back to
 * front, from backdrop, rays and shadow to pipes, twinkles and logo, so call order decides what
 * covers what. It can be made in one call or through a Steps object that repaints the scene band
 * by band; both write the same file.
 */
#include <algorithm>

#include "draw_backdrop.h"
#include "draw_ball.h"
#include "draw_logo.h"
#include "draw_pipe.h"
#include "families.h"
#include "sdf.h"

namespace gen {

namespace {

void drawTwinkle(Canvas& c, Vec2 at, float r, float alpha) {
  fill(
      c, [&](Vec2 p) { return sdCircle(p, at, r * 0.25f); }, solid(withAlpha(hex(0xFFF0B0), alpha * 0.6f)),
      r * 1.4f, boxAround(at, r * 1.5f));
  auto star = starPolygon(at, r, r * 0.2f, 4);
  fill(
      c, [&](Vec2 p) { return sdPolygon(p, star); }, solid(withAlpha(kWhite, alpha)), 1.0f,
      boxAround(at, r + 2));
}

// A pipe holding 'count' balls of one colour, bottom up, at scale s.
void drawFilledPipe(Canvas& c, Vec2 topLeft, float s, const BallKind& kind, int count, bool glow) {
  PipePlacement at{topLeft, s};
  if (glow) {
    Vec2 middle = topLeft + Vec2{64, 330} * s;
    fill(
        c, [&](Vec2 p) { return sdBox(p, middle, Vec2{60, 310} * s, 60 * s); },
        solid(withAlpha(hex(0xFFD24A), 0.75f)), 90 * s, boxAround(middle, 180 * s, 440 * s));
    drawPipeGlow(c, at);
  }
  drawPipeBack(c, at);
  for (int i = 0; i < count; ++i) {
    // Centres are 112 apart and the radius is 55, so neighbouring balls keep a gap of 2 before
    // scaling; the fifth ball sits at 576 - 448 = 128.
    Vec2 centre = topLeft + Vec2{64, 576 - 112.0f * static_cast<float>(i)} * s;
    drawBall(c, centre, 55 * s, kind, true, true);
  }
  drawPipeFront(c, at);
}

void drawSharePicture(Canvas& c) {
  BackdropStyle style = menuBackdrop();
  style.glowAt = {0.5f, 0.55f};
  style.glow = hex(0xC8A8FF, 0.5f);
  style.bokehCount = 40;
  drawBackdrop(c, style);
  // Soft light rays fanning out behind the pipes, in one pass.
  const Vec2 hub{512, 700};
  const float rayStep = 0.26f;
  fill(
      c, [&](Vec2 p) { return p.y - (hub.y + 40); },
      [&](Vec2 p) {
        Vec2 q = p - hub;
        float dist = length(q);
        float a = std::atan2(q.y, q.x) + kPi / 2;  // 0 straight up
        // With a = 0.30 the ratio is 1.154, so k = 0.154 * 0.26 = 0.04; at dist 300 that is 12
        // pixels across against a width of 18, fully inside the ray.
        float k = std::fabs(a / rayStep - std::round(a / rayStep)) * rayStep;  // angle to nearest ray
        float across = k * dist;                                               // pixels off its centre
        float width = 0.06f * dist;
        float ray = 1.0f - smoothstep(width - 6, width + 6, across);
        // Drops the directions below the hub; the outermost rays, at 6 * 0.26 = 1.56 either side,
        // stay.
        if (std::fabs(a) > 1.6f) ray = 0;
        return withAlpha(kWhite, 0.07f * ray * clamp01(1.0f - dist / 800));
      },
      40.0f, Box{0, 0, 1024, 740});
  // Ground shadow under the pipes.
  fill(
      c, [&](Vec2 p) { return sdEllipse(p, Vec2{512, 912}, Vec2{330, 26}); },
      solid(withAlpha(hex(0x0A0420), 0.45f)), 30.0f, c.bounds());
  const float s = 0.78f;
  const float w = 128 * s;
  const auto& kinds = ballKinds();
  drawFilledPipe(c, Vec2{262 - w / 2, 410}, s, kinds[0], 5, false);
  drawFilledPipe(c, Vec2{512 - w / 2, 380}, s, kinds[3], 5, true);
  drawFilledPipe(c, Vec2{762 - w / 2, 410}, s, kinds[2], 5, false);
  const Vec2 twinkles[] = {{150, 420}, {880, 470}, {400, 360}, {640, 340}, {120, 760},
                           {910, 800}, {560, 300}, {330, 960}, {700, 975}};
  float size = 22;
  for (Vec2 t : twinkles) {
    drawTwinkle(c, t, size, 0.9f);
    // Sizes run 22, 19, 16, 13, 24, 21, 18, 15, 12 over the nine twinkles.
    size = size > 14 ? size - 3 : 24;
  }
  drawLogo(c, Vec2{32, 40}, 1.2f);
}

}  // namespace

void makeTitle(Output& out) {
  Canvas c(800, 260);
  drawLogo(c, Vec2{0, 0}, 1.0f);
  out.png("sprites/title.png", c);
}

void makeSharePicture(Output& out) {
  Canvas c(1024, 1024);
  drawSharePicture(c);
  out.png("image/Zentrel.png", c);
}

namespace {

// The share picture drawn again for each band of rows, top down.
class SharePictureSteps : public Steps {
 public:
  // Must be called until it returns true: 1024 rows in bands of 8 take 128 calls, and only the
  // last writes the PNG. row_ carries the progress between calls.
  bool next(Output& out) override {
    const int to = std::min(row_ + kBand, canvas_.height());
    canvas_.drawRows(row_, to);
    drawSharePicture(canvas_);
    row_ = to;
    if (row_ < canvas_.height()) return false;
    // The last band left the range at rows 1016 to 1024, so it is widened to the full height
    // before writing.
    canvas_.drawRows(0, canvas_.height());
    out.png("image/Zentrel.png", canvas_);
    return true;
  }

 private:
  static constexpr int kBand = 8;  // the busiest band of rows takes a few ms
  Canvas canvas_{1024, 1024};
  int row_ = 0;
};

}  // namespace

std::unique_ptr<Steps> sharePictureSteps() { return std::make_unique<SharePictureSteps>(); }

}  // namespace gen
