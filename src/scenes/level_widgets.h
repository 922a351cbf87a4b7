#pragma once
// Small scene-side components of the level screen: they only switch UI state when a button or
// an animation event reaches them by name.
#include <string_view>
#include <vector>

#include "engine/components.h"
#include "engine/ui.h"

namespace zentrel {

// Where a UI object of the level screen is pinned (CreateUiObject's anchorY).
inline constexpr float kTop = 0.f, kMiddle = 0.5f, kBottom = 1.f;

// On the tutorial overlay: "HideOverlay" makes it transparent and lets taps through.
class HideOverlay : public zen::Component {
public:
    void Hide();
    bool CallMethod(std::string_view method) override;
    const char* ClassName() const override { return "HideOverlay"; }
};

// On the result panel: the panel waits invisible, letting taps through, with its buttons shut.
// "RevealPanel" (the panel animation's first event) shows it, makes it take the taps that land
// on it and opens its buttons.
class PanelReveal : public zen::Component {
public:
    std::vector<zen::Ref<zen::Button>> buttons;
    void Wake() override;
    void Reveal();
    bool CallMethod(std::string_view method) override;
    const char* ClassName() const override { return "PanelReveal"; }
};

}  // namespace zentrel
