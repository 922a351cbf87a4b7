/*
 * Components that react to a method name sent by a button or an animation event, switching the
 * panel group on their own object and, for PanelReveal, its buttons as well.
 */
#include "scenes/level_widgets.h"

#include "engine/scene_object.h"

namespace zentrel {

void HideOverlay::Hide() {
    if (auto group = Object().Get<zen::PanelGroup>()) {
        group->alpha = 0;
        group->blocksInput = false;
    }
}

bool HideOverlay::CallMethod(std::string_view method) {
    static const zen::MethodTable<HideOverlay> table{{"HideOverlay", &HideOverlay::Hide}};
    return table.Call(*this, method);
}

// The object stays active and is only made transparent. Reveal later reverses exactly these
// settings, so change both together.
void PanelReveal::Wake() {
    if (auto group = Object().Get<zen::PanelGroup>()) {
        group->alpha = 0;
        group->blocksInput = false;
    }
    for (auto& b : buttons)
        if (b) b->interactable = false;
}

void PanelReveal::Reveal() {
    if (auto group = Object().Get<zen::PanelGroup>()) {
        group->alpha = 1;
        group->blocksInput = true;
    }
    for (auto& b : buttons)
        if (b) b->interactable = true;
}

bool PanelReveal::CallMethod(std::string_view method) {
    static const zen::MethodTable<PanelReveal> table{{"RevealPanel", &PanelReveal::Reveal}};
    return table.Call(*this, method);
}

}  // namespace zentrel
