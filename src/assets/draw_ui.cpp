/*
 * Buttons, panels and pills are painted as stacks of Fill layers, back to front, each pairing a
 * signed distance shape with a colour for the point. Later layers cover earlier ones, so the order
 * of the calls decides which rims and strips stay visible. Each drawing function first shrinks the
 * caller's rectangle to leave room for a shadow, then insets that one body with a negative 'grow'
 * to get borders and faces. Most measures scale with the height, while outlines and rims are fixed
 * in canvas units.
 */
#include "assets/draw_ui.h"

#include "assets/sdf.h"

namespace zentrel::assets {

ButtonColours GreenButton() { return {Hex(0x9BEA4E), Hex(0x3CAE2C), Hex(0x23781E), Hex(0x17521A)}; }
ButtonColours BlueButton() { return {Hex(0x6FD2FF), Hex(0x2479E6), Hex(0x1A4FA8), Hex(0x123674)}; }
ButtonColours OrangeButton() { return {Hex(0xFFCB4A), Hex(0xFF7A1E), Hex(0xC44E12), Hex(0x84320C)}; }

PanelColours ResultPanel() { return {Hex(0x4A3AA6), Hex(0x2B2070), Hex(0xD8CCFF), Hex(0x8A6CF0)}; }

void DrawButton(Canvas& c, Rect r, float radius, const ButtonColours& colours) {
    // With r.h = 100 the gap is 8 and the lip 7, so the face is 81 high and the base ends at r.y +
    // 90, leaving 10 below it for the shadow.
    const float shadowGap = r.h * 0.08f;  // room below for the shadow
    const float lip = r.h * 0.07f;
    Rect face{r.x + 2, r.y + 2, r.w - 4, r.h - 4 - shadowGap - lip};
    Rect base{face.x, face.y + lip, face.w, face.h};
    // Box and corner radius grow by the same amount, so an inset outline keeps an even distance
    // round the corners. The inner lambda copies its values because it outlives this call.
    auto shape = [&](Rect q, float grow) {
        return [q, grow, radius](Vec2 p) { return SdBox(p, q.Centre(), q.Half() + Vec2{grow, grow}, radius + grow); };
    };
    // Soft shadow.
    Rect shadow{base.x + 2, base.y + shadowGap * 0.6f, base.w - 4, base.h};
    Fill(c, shape(shadow, 0), Solid(WithAlpha(kBlack, 0.35f)), shadowGap * 1.6f, c.Bounds());
    // Lip and outline.
    Fill(c, shape(base, 0), Solid(colours.outline), 1.0f, c.Bounds());
    // The face, painted next, hides all of this colour but the strip at the bottom, where the base
    // sits 'lip' lower.
    Fill(c, shape(base, -2.5f), Solid(colours.edge), 1.0f, c.Bounds());
    Fill(c, shape(face, 0), Solid(colours.outline), 1.0f, c.Bounds());
    // Face with a gradient, brighter towards the rim on the upper edge.
    Fill(c, shape(face, -2.5f), Vertical(face.y, face.y + face.h, colours.top, colours.bottom), 1.0f, c.Bounds());
    // Inner bottom shade and top gloss.
    Fill(
        c, shape(face, -2.5f),
        [&](Vec2 p) {
            // Runs from 0 at the top of the face to 1 at the bottom; the shade starts 65% of the
            // way down and reaches alpha 0.45 at the lower edge.
            float t = Clamp01((p.y - face.y) / face.h);
            return WithAlpha(Darken(colours.bottom, 0.3f), 0.45f * Smoothstep(0.65f, 1.0f, t));
        },
        1.0f, c.Bounds());
    Rect gloss{face.x + radius * 0.35f, face.y + face.h * 0.08f, face.w - radius * 0.7f, face.h * 0.42f};
    // Held to half the gloss height, so a large button radius can't ask for corners bigger than
    // the strip.
    float glossRadius = std::min(radius * 0.7f, gloss.h * 0.5f);
    Fill(
        c, [&](Vec2 p) { return SdBox(p, gloss.Centre(), gloss.Half(), glossRadius); },
        Vertical(gloss.y, gloss.y + gloss.h, WithAlpha(kWhite, 0.55f), WithAlpha(kWhite, 0.06f)), 2.0f, c.Bounds());
    // A small glint near the upper left.
    Vec2 glint{face.x + radius * 0.55f, face.y + face.h * 0.28f};
    Fill(
        c,
        [&](Vec2 p) {
            return SdEllipse(p, glint, Vec2{radius * 0.16f, radius * 0.09f});
        },
        Solid(WithAlpha(kWhite, 0.8f)), 2.0f, BoxAround(glint, radius * 0.3f));
}

void DrawPanel(Canvas& c, Rect r, float radius, float border, const PanelColours& colours) {
    // With r.h = 500 this is 20: the body starts 10 down and is 460 high, which leaves 30 below
    // it, more than above, because the shadow falls downwards.
    const float shadowRoom = r.h * 0.04f;
    Rect body{r.x + shadowRoom, r.y + shadowRoom * 0.5f, r.w - 2 * shadowRoom, r.h - 2 * shadowRoom};
    auto box = [&](Rect q, float grow) {
        // Deep insets can use up the whole radius, so it stops at 1: radius 12 with border 8 would
        // give -5 for the faint inner line.
        return [q, grow, radius](Vec2 p) { return SdBox(p, q.Centre(), q.Half() + Vec2{grow, grow}, std::max(radius + grow, 1.0f)); };
    };
    Rect shadow{body.x, body.y + shadowRoom * 0.6f, body.w, body.h};
    Fill(c, box(shadow, -shadowRoom * 0.2f), Solid(WithAlpha(kBlack, 0.45f)), shadowRoom * 1.8f, c.Bounds());
    // Border: a light bevelled frame.
    Fill(c, box(body, 0), Vertical(body.y, body.y + body.h, colours.borderTop, colours.borderBottom), 1.0f, c.Bounds());
    // The body is inset 2 further, so this stays visible as a thin dark seam inside the border.
    Fill(c, box(body, -border), Solid(Darken(colours.bottom, 0.35f)), 1.0f, c.Bounds());
    // Body.
    Fill(c, box(body, -border - 2), Vertical(body.y + border, body.y + body.h - border, colours.top, colours.bottom), 1.0f, c.Bounds());
    // Soft light from the top centre gives the flat body some depth.
    const Vec2 light{body.x + body.w * 0.5f, body.y + border};
    const float lightR = std::max(body.w, body.h) * 0.7f;
    Fill(
        c, box(body, -border - 2),
        [&](Vec2 p) {
            // Dividing y by a smaller reach flattens the light into an ellipse. Squaring k below
            // lets it fade out gently: halfway out k is 0.5 and the alpha 0.0875.
            Vec2 q{(p.x - light.x) / lightR, (p.y - light.y) / (lightR * 0.6f)};
            float k = Clamp01(1.0f - Length(q));
            return WithAlpha(Lighten(colours.top, 0.3f), 0.35f * k * k);
        },
        1.0f, c.Bounds());
    // Sheen across the top third and a faint inner line.
    Rect sheen{body.x + border + 2, body.y + border + 2, body.w - 2 * border - 4, body.h * 0.3f};
    // The larger of two distances is their overlap, which keeps the sheen from spilling over the
    // body's rounded corners.
    Fill(
        c, [&](Vec2 p) { return std::max(box(body, -border - 2)(p), SdBox(p, sheen.Centre(), sheen.Half(), radius - border)); },
        Vertical(sheen.y, sheen.y + sheen.h, WithAlpha(kWhite, 0.14f), WithAlpha(kWhite, 0.0f)), 1.0f, c.Bounds());
    Fill(
        c,
        [&](Vec2 p) {
            float d = box(body, -border - 9)(p);
            return std::fabs(d) - 1.0f;
        },
        Solid(WithAlpha(kWhite, 0.12f)), 1.0f, c.Bounds());
    // Bright edge along the top of the border.
    Fill(
        c,
        [&](Vec2 p) {
            float d = box(body, -1.5f)(p);
            float band = std::fabs(d) - 1.0f;
            // Cuts the band off below mid-height. The factor 0.05 makes the cut gradual, and the
            // gradient has already reached alpha 0 there.
            return std::max(band, (p.y - (body.y + body.h * 0.5f)) * 0.05f);
        },
        Vertical(body.y, body.y + body.h * 0.5f, WithAlpha(kWhite, 0.8f), WithAlpha(kWhite, 0.0f)), 1.0f, c.Bounds());
}

void DrawPill(Canvas& c, Rect r) {
    const float room = r.h * 0.06f;
    Rect body{r.x + room, r.y + room * 0.5f, r.w - 2 * room, r.h - 2.5f * room};
    // Half the height makes the ends full semicircles; box() changes the radius with the inset, so
    // they stay round for the dark face too.
    const float radius = body.h * 0.5f;
    auto box = [&](float grow) {
        return [body, grow, radius](Vec2 p) { return SdBox(p, body.Centre(), body.Half() + Vec2{grow, grow}, radius + grow); };
    };
    Fill(
        c,
        [&](Vec2 p) {
            // Moving the sample point up shifts the shape down, here by 3.6 for a height of 100.
            return box(0)(p - Vec2{0, room * 0.6f});
        },
        Solid(WithAlpha(kBlack, 0.35f)), room * 2.0f, c.Bounds());
    Fill(c, box(0), Vertical(body.y, body.y + body.h, WithAlpha(Hex(0xE8E0FF), 0.95f), WithAlpha(Hex(0x8C7CE0), 0.95f)), 1.0f, c.Bounds());
    Fill(c, box(-4), Vertical(body.y, body.y + body.h, WithAlpha(Hex(0x1A1450), 0.92f), WithAlpha(Hex(0x2E2478), 0.92f)), 1.0f, c.Bounds());
    Rect gloss{body.x + radius * 0.6f, body.y + 7, body.w - radius * 1.2f, body.h * 0.32f};
    Fill(
        c, [&](Vec2 p) { return SdBox(p, gloss.Centre(), gloss.Half(), gloss.h * 0.5f); },
        Vertical(gloss.y, gloss.y + gloss.h, WithAlpha(kWhite, 0.22f), WithAlpha(kWhite, 0.0f)), 2.0f, c.Bounds());
}

}  // namespace zentrel::assets
