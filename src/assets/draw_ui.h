// Panels, glossy buttons and pills.
#pragma once

#include "assets/canvas.h"

namespace zentrel::assets {

struct Rect {
    float x, y, w, h;
    Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Vec2 Half() const { return {w * 0.5f, h * 0.5f}; }
};

struct ButtonColours {
    Colour top;     // face, upper
    Colour bottom;  // face, lower
    Colour edge;    // the thick lower lip that makes it look pressable
    Colour outline;
};

ButtonColours GreenButton();
ButtonColours BlueButton();
ButtonColours OrangeButton();

// Rounded glossy button inside 'r' (lip and shadow included).
void DrawButton(Canvas& c, Rect r, float radius, const ButtonColours& colours);

struct PanelColours {
    Colour top, bottom;  // body
    Colour borderTop, borderBottom;
};

PanelColours ResultPanel();

// Rounded panel with a soft shadow, border and inner sheen, inside 'r'.
void DrawPanel(Canvas& c, Rect r, float radius, float border, const PanelColours& colours);

// Dark glassy pill for counters and timers.
void DrawPill(Canvas& c, Rect r);

}  // namespace zentrel::assets
