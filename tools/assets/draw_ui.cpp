/*
 * Paints buttons, a panel and a pill as stacks of translucent shapes, back to front: shadow,
 * outline or border, body, then highlights. Each layer is one fill() call that pairs a signed
 * distance function, negative inside the shape, with a colour function. The draw functions first
 * shrink the given rectangle to leave room for the shadow, and derive later layers from that
 * smaller body. Order matters, because later layers cover the middle of earlier ones and leave
 * just their rims showing.
 */
#include "draw_ui.h"

#include "sdf.h"

namespace gen {

// Values follow the field order of ButtonColors: top, bottom, edge, outline, running from light to
// dark.
ButtonColors greenButton() { return {hex(0x9BEA4E), hex(0x3CAE2C), hex(0x23781E), hex(0x17521A)}; }
ButtonColors blueButton() { return {hex(0x6FD2FF), hex(0x2479E6), hex(0x1A4FA8), hex(0x123674)}; }
ButtonColors orangeButton() { return {hex(0xFFCB4A), hex(0xFF7A1E), hex(0xC44E12), hex(0x84320C)}; }

PanelColors resultPanel() {
  return {hex(0x4A3AA6), hex(0x2B2070), hex(0xD8CCFF), hex(0x8A6CF0)};
}

void drawButton(Canvas& c, Rect r, float radius, const ButtonColors& colors) {
  // For a height of 100 the gap is 8 and the lip 7, so the face is 81 high and the base ends at
  // 90, leaving 10 below it.
  const float shadowGap = r.h * 0.08f;  // room below for the shadow
  const float lip = r.h * 0.07f;
  Rect face{r.x + 2, r.y + 2, r.w - 4, r.h - 4 - shadowGap - lip};
  Rect base{face.x, face.y + lip, face.w, face.h};
  auto shape = [&](Rect q, float grow) {
    // Captures by value because the returned function outlives q and grow. Growing the half size
    // and the radius together keeps inset outlines parallel, corners included.
    return [q, grow, radius](Vec2 p) {
      return sdBox(p, q.centre(), q.half() + Vec2{grow, grow}, radius + grow);
    };
  };
  // Soft shadow.
  Rect shadow{base.x + 2, base.y + shadowGap * 0.6f, base.w - 4, base.h};
  fill(c, shape(shadow, 0), solid(withAlpha(kBlack, 0.35f)), shadowGap * 1.6f, c.bounds());
  // Lip and outline.
  fill(c, shape(base, 0), solid(colors.outline), 1.0f, c.bounds());
  fill(c, shape(base, -2.5f), solid(colors.edge), 1.0f, c.bounds());
  // The face has the base's size but sits one lip higher, so it hides all of the base except a
  // strip along the bottom.
  fill(c, shape(face, 0), solid(colors.outline), 1.0f, c.bounds());
  // Face with a gradient, brighter towards the rim on the upper edge.
  fill(c, shape(face, -2.5f), vertical(face.y, face.y + face.h, colors.top, colors.bottom), 1.0f,
       c.bounds());
  // Inner bottom shade and top gloss.
  fill(
      c, shape(face, -2.5f),
      [&](Vec2 p) {
        // t runs from 0 at the face's top to 1 at its bottom; the shade starts at 0.65 and reaches
        // alpha 0.45 at the lower edge.
        float t = clamp01((p.y - face.y) / face.h);
        return withAlpha(darken(colors.bottom, 0.3f), 0.45f * smoothstep(0.65f, 1.0f, t));
      },
      1.0f, c.bounds());
  Rect gloss{face.x + radius * 0.35f, face.y + face.h * 0.08f, face.w - radius * 0.7f, face.h * 0.42f};
  // Corners can't exceed half the gloss height: with a radius of 40 and a gloss 34 high, 28 is cut
  // to 17.
  float glossRadius = std::min(radius * 0.7f, gloss.h * 0.5f);
  fill(
      c,
      [&](Vec2 p) { return sdBox(p, gloss.centre(), gloss.half(), glossRadius); },
      vertical(gloss.y, gloss.y + gloss.h, withAlpha(kWhite, 0.55f), withAlpha(kWhite, 0.06f)), 2.0f,
      c.bounds());
  // A small glint near the upper left.
  Vec2 glint{face.x + radius * 0.55f, face.y + face.h * 0.28f};
  fill(
      c, [&](Vec2 p) { return sdEllipse(p, glint, Vec2{radius * 0.16f, radius * 0.09f}); },
      solid(withAlpha(kWhite, 0.8f)), 2.0f, boxAround(glint, radius * 0.3f));
}

void drawPanel(Canvas& c, Rect r, float radius, float border, const PanelColors& colors) {
  const float shadowRoom = r.h * 0.04f;
  // With a height of 100 the body gets margins of 4 at the sides, 2 above and 6 below, where the
  // shadow falls.
  Rect body{r.x + shadowRoom, r.y + shadowRoom * 0.5f, r.w - 2 * shadowRoom, r.h - 2 * shadowRoom};
  auto box = [&](Rect q, float grow) {
    return [q, grow, radius](Vec2 p) {
      // Deep insets can use up the radius, so it stops at 1: radius 20 with grow -21 would give
      // -1.
      return sdBox(p, q.centre(), q.half() + Vec2{grow, grow}, std::max(radius + grow, 1.0f));
    };
  };
  Rect shadow{body.x, body.y + shadowRoom * 0.6f, body.w, body.h};
  fill(c, box(shadow, -shadowRoom * 0.2f), solid(withAlpha(kBlack, 0.45f)), shadowRoom * 1.8f,
       c.bounds());
  // Border: a light bevelled frame.
  fill(c, box(body, 0), vertical(body.y, body.y + body.h, colors.borderTop, colors.borderBottom), 1.0f,
       c.bounds());
  // The body is inset 2 further than this fill, which leaves a dark groove 2 wide inside the
  // border.
  fill(c, box(body, -border), solid(darken(colors.bottom, 0.35f)), 1.0f, c.bounds());
  // Body.
  fill(c, box(body, -border - 2),
       vertical(body.y + border, body.y + body.h - border, colors.top, colors.bottom), 1.0f,
       c.bounds());
  // Soft light from the top centre gives the flat body some depth.
  const Vec2 light{body.x + body.w * 0.5f, body.y + border};
  const float lightR = std::max(body.w, body.h) * 0.7f;
  fill(
      c, box(body, -border - 2),
      [&](Vec2 p) {
        // Dividing y by a smaller radius flattens the glow into an ellipse. Squaring k fades it
        // quickly: halfway out, alpha is 0.35 * 0.25, about 0.09.
        Vec2 q{(p.x - light.x) / lightR, (p.y - light.y) / (lightR * 0.6f)};
        float k = clamp01(1.0f - length(q));
        return withAlpha(lighten(colors.top, 0.3f), 0.35f * k * k);
      },
      1.0f, c.bounds());
  // Sheen across the top third and a faint inner line.
  Rect sheen{body.x + border + 2, body.y + border + 2, body.w - 2 * border - 4, body.h * 0.3f};
  fill(
      c,
      [&](Vec2 p) {
        // The larger of two distances is the intersection, so the sheen can't spill over the
        // body's rounded corners.
        return std::max(box(body, -border - 2)(p),
                        sdBox(p, sheen.centre(), sheen.half(), radius - border));
      },
      vertical(sheen.y, sheen.y + sheen.h, withAlpha(kWhite, 0.14f), withAlpha(kWhite, 0.0f)), 1.0f,
      c.bounds());
  fill(
      c,
      [&](Vec2 p) {
        float d = box(body, -border - 9)(p);
        return std::fabs(d) - 1.0f;
      },
      solid(withAlpha(kWhite, 0.12f)), 1.0f, c.bounds());
  // Bright edge along the top of the border.
  fill(
      c,
      [&](Vec2 p) {
        // Same ring trick, kept to the upper half by the max() below. The 0.05 factor softens that
        // cut: 10 pixels under the middle counts as a distance of just 0.5.
        float d = box(body, -1.5f)(p);
        float band = std::fabs(d) - 1.0f;
        return std::max(band, (p.y - (body.y + body.h * 0.5f)) * 0.05f);
      },
      vertical(body.y, body.y + body.h * 0.5f, withAlpha(kWhite, 0.8f), withAlpha(kWhite, 0.0f)),
      1.0f, c.bounds());
}

void drawPill(Canvas& c, Rect r) {
  const float room = r.h * 0.06f;
  // For a height of 100, room is 6 and the body spans 3 to 88. The radius of half its height makes
  // the ends semicircles.
  Rect body{r.x + room, r.y + room * 0.5f, r.w - 2 * room, r.h - 2.5f * room};
  const float radius = body.h * 0.5f;
  auto box = [&](float grow) {
    return [body, grow, radius](Vec2 p) {
      return sdBox(p, body.centre(), body.half() + Vec2{grow, grow}, radius + grow);
    };
  };
  // Subtracting the offset from the sample point moves the shadow down by that amount.
  fill(c, [&](Vec2 p) { return box(0)(p - Vec2{0, room * 0.6f}); }, solid(withAlpha(kBlack, 0.35f)),
       room * 2.0f, c.bounds());
  fill(c, box(0), vertical(body.y, body.y + body.h, withAlpha(hex(0xE8E0FF), 0.95f),
                           withAlpha(hex(0x8C7CE0), 0.95f)),
       1.0f, c.bounds());
  // Inset by 4, so the light fill underneath remains as a rim.
  fill(c, box(-4), vertical(body.y, body.y + body.h, withAlpha(hex(0x1A1450), 0.92f),
                            withAlpha(hex(0x2E2478), 0.92f)),
       1.0f, c.bounds());
  // Trimmed by 0.6 of the radius at both ends to stay clear of the round caps.
  Rect gloss{body.x + radius * 0.6f, body.y + 7, body.w - radius * 1.2f, body.h * 0.32f};
  fill(
      c, [&](Vec2 p) { return sdBox(p, gloss.centre(), gloss.half(), gloss.h * 0.5f); },
      vertical(gloss.y, gloss.y + gloss.h, withAlpha(kWhite, 0.22f), withAlpha(kWhite, 0.0f)), 2.0f,
      c.bounds());
}

}  // namespace gen
