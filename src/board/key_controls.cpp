/*
 * Turns key presses into the taps they stand for, along two paths. Start registers the component
 * as the world's key point source, and KeyPoint answers a digit key with a screen position,
 * pressing nothing itself. Update handles the remaining keys by acting on buttons and the settings
 * panel, mostly through TapButton. Nothing is remembered between calls: pipes, buttons and panel
 * are looked up afresh.
 */
#include "board/key_controls.h"

#include <algorithm>
#include <array>
#include <memory>

#include "board/game_manager.h"
#include "engine/ui.h"
#include "menus/settings_panel.h"
#include "names/scene_names.h"

namespace zentrel {

namespace {

struct PipePoint {
    float x, y;
};

}  // namespace

// shared_from_this needs a shared_ptr that already owns the component, so this cannot move into a
// constructor.
void KeyControls::Start() { GetWorld().SetCurrentInstance(zen::kKeyPointSlot, zen::Ref<zen::Component>(shared_from_this())); }

bool KeyControls::KeyPoint(zen::Key key, float& x, float& y) const {
    const auto* gm = GameManager::GameManagerCls.Get(GetWorld());
    if (!gm) return false;
    // Zero-based: Digit1 gives 0 and Digit3 gives 2, while a key below Digit1 goes negative and is
    // refused further down.
    const int wanted = static_cast<int>(key) - static_cast<int>(zen::Key::Digit1);
    std::array<PipePoint, 9> points{};
    int n = 0;
    for (const auto& pipe : gm->Pipe) {
        if (!pipe || n == static_cast<int>(points.size())) continue;
        auto box = pipe->Get<zen::BoxCollider>();
        if (!box) continue;
        zen::Vec3 c = pipe->WorldPosition() + pipe->WorldScale() * box->center;
        float px = 0, py = 0;
        // n grows only when the projection succeeds, so a skipped pipe leaves no gap and takes no
        // number.
        if (GetWorld().WorldToScreen(c.x, c.y, px, py)) points[static_cast<size_t>(n++)] = {px, py};
    }
    if (wanted < 0 || wanted >= n) return false;
    // Rows first, top row first; a row's pipes may stand a little apart in height.
    const float row = 0.05f * static_cast<float>(GetWorld().ScreenHeight());
    // Only the first n entries are filled; sorting the zeroed rest in would shift the numbering.
    std::sort(points.begin(), points.begin() + n, [row](const PipePoint& a, const PipePoint& b) {
        if (std::abs(a.y - b.y) > row) return a.y < b.y;
        return a.x < b.x;
    });
    x = points[static_cast<size_t>(wanted)].x;
    y = points[static_cast<size_t>(wanted)].y;
    return true;
}

bool KeyControls::TapButton(std::string_view name) const {
    auto& world = GetWorld();
    auto o = world.Find(name);
    if (!o) return false;
    auto button = o->Get<zen::Button>();
    auto rect = o->Get<zen::UiRect>();
    if (!button || !rect) return false;
    // Only the centre is probed, so a cover over the middle stops the key even where an edge is
    // free.
    zen::ScreenRect r = rect->OnScreen();
    bool blocked = false;
    // Only where a tap would reach it: nothing covers it.
    if (!(world.UiHit(r.left + r.width / 2, r.top + r.height / 2, blocked) == button)) return false;
    button->Press();
    return true;
}

void KeyControls::Update() {
    const zen::KeyPress& k = GetWorld().KeyThisFrame();
    if (k.key == zen::Key::None) return;
    auto* panel = SettingsPanel::Current.Get(GetWorld());
    switch (k.key) {
        case zen::Key::Backspace: TapButton(scene_names::kUndoButton); break;
        case zen::Key::Z:
            if (k.ctrl) TapButton(scene_names::kUndoButton);
            break;
        case zen::Key::H: TapButton("Hint_Btn"); break;
        case zen::Key::M:
            // The panel's sound row is the scene's sound switch, shown or not.
            if (panel && panel->SoundRow) panel->SoundRow->Press();
            break;
        case zen::Key::Escape:
            // An open panel comes first, in a level or a menu, so Escape closes it before it can
            // open or leave anything.
            if (panel && panel->IsOpen()) panel->CloseSettings();
            else if (GameManager::GameManagerCls.In(GetWorld())) TapButton("Settings_Btn");
            else TapButton("Back_Btn");
            break;
        default: break;
    }
}

}  // namespace zentrel
