// Panels, glossy buttons and pills.
#pragma once

#include "canvas.h"

namespace gen {

struct Rect {
  float x, y, w, h;
  Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
  Vec2 half() const { return {w * 0.5f, h * 0.5f}; }
};

struct ButtonColors {
  Color top;     // face, upper
  Color bottom;  // face, lower
  Color edge;    // the thick lower lip that makes it look pressable
  Color outline;
};

ButtonColors greenButton();
ButtonColors blueButton();
ButtonColors orangeButton();

// Rounded glossy button inside 'r' (lip and shadow included).
void drawButton(Canvas& c, Rect r, float radius, const ButtonColors& colors);

struct PanelColors {
  Color top, bottom;     // body
  Color borderTop, borderBottom;
};

PanelColors resultPanel();

// Rounded panel with a soft shadow, border and inner sheen, inside 'r'.
void drawPanel(Canvas& c, Rect r, float radius, float border, const PanelColors& colors);

// Dark glassy pill for counters and timers.
void drawPill(Canvas& c, Rect r);

}  // namespace gen
