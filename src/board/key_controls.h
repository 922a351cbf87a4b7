#pragma once
// The keyboard, in every scene: 1-9 tap a pipe (left to right, top row first), Backspace or
// Ctrl+Z undo, H the hint, M the sound switch, Escape opens or closes the settings panel in a
// level and goes back in the menus. Each key does what a tap on its button would, so whatever
// covers that button (the tutorial, a panel) stops the key too.
#include <string_view>

#include "engine/components.h"
#include "engine/world.h"

namespace zentrel {

class KeyControls : public zen::Component, public zen::KeyPointSource {
public:
    void Start() override;
    void Update() override;
    const char* ClassName() const override { return "KeyControls"; }

    // The screen centre of the pipe a digit key picks.
    bool KeyPoint(zen::Key key, float& x, float& y) const override;

private:
    bool TapButton(std::string_view name) const;
};

}  // namespace zentrel
