/*
 * Builds the settings button, the dimmed panel and its rows from scene objects, and wires taps to
 * methods by name. One SettingsPanel component is the target of the open, close and row taps, and
 * it is handed references to the title, the rows and the veil. The objects nest as veil, card, row
 * and label, so the finished panel is hidden through the veil alone. The keyboard object is added
 * last, outside that tree.
 */
#include "scenes/settings_ui.h"

#include <string>

#include "board/key_controls.h"
#include "engine/components.h"
#include "engine/ui.h"
#include "menus/settings_panel.h"

namespace zentrel {

namespace {

struct RowEntry {
    TextId name;
    const char* object;
    const char* method;
};

const RowEntry kRows[] = {
    {TextId::Sound, "Settings_Sound_Btn", "ToggleSound"},          {TextId::Music, "Settings_Music_Btn", "ToggleMusic"},
    {TextId::Effects, "Settings_Effects_Btn", "ToggleEffects"},    {TextId::Hints, "Settings_Hints_Btn", "ToggleHints"},
    {TextId::Haptics, "Settings_Haptics_Btn", "ToggleHaptics"},    {TextId::ReducedMotion, "Settings_Motion_Btn", "ToggleMotion"},
    {TextId::Language, "Settings_Language_Btn", "ToggleLanguage"},
};

zen::Ref<zen::TextLabel> Label(zen::World& w, const std::string& name, const zen::Ref<zen::SceneObject>& parent, float cx, float cy,
                               float width, float size) {
    auto l = zen::CreateUiObject(w, name, parent, cx, cy, width, 110)->Add<zen::TextLabel>();
    l->size = size;
    return l;
}

}  // namespace

void AddSettings(zen::World& w, const SettingsButton& at, const zen::Ref<zen::Component>& menu, bool menuSound) {
    // The component sits on an object outside the veil, so hiding the veil does not deactivate the
    // target that the open button is bound to.
    auto panelHolder = w.CreateObject("SettingsPanel");
    auto panel = panelHolder->Add<SettingsPanel>();

    const float anchor = at.anchorY;
    auto open = zen::CreateUiObject(w, "Settings_Btn", at.parent, at.cx, at.cy, at.size, at.size, anchor);
    zen::AddImage(open, "button_round");
    open->Add<zen::Button>()->Bind(panel, "OpenSettings");
    zen::AddImage(zen::CreateUiObject(w, "Settings_Btn_icon", open, at.cx, at.cy, at.size * 0.6f, at.size * 0.6f, anchor), "icon_settings");

    // A veil over the whole screen: a tap beside the card closes the panel.
    auto veil = zen::CreateUiObject(w, "Settings_Panel", {}, 540, 960, 1080, 4000);
    auto dim = zen::AddImage(veil, "");
    dim->r = dim->g = dim->b = 0;
    dim->a = 0.6f;
    veil->Add<zen::Button>()->Bind(panel, "CloseSettings");
    auto card = zen::CreateUiObject(w, "Settings_Card", veil, 540, 960, 920, 1500);
    zen::AddImage(card, "panel");
    card->Add<zen::PanelGroup>();  // a tap between the rows stays on the card
    panel->Title = Label(w, "Settings_Title", card, 540, 330, 800, 80);

    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        const RowEntry& entry = kRows[i];
        // Centres run from 480 for the first row to 480 + 150 * 6 = 1380 for the seventh. Rows are
        // 130 high, which leaves 20 between them and keeps the last one above the close button at
        // 1580.
        const float cy = 480.f + 150.f * static_cast<float>(i);
        auto row = zen::CreateUiObject(w, entry.object, card, 540, cy, 800, 130);
        zen::AddImage(row, "button_blue");
        auto button = row->Add<zen::Button>();
        if (entry.name == TextId::Sound) panel->SoundRow = button;
        if (entry.name == TextId::Sound && menuSound) {
            // ToggleSound is not bound in this case: the menu controller handles the tap, and the
            // panel is bound second through SyncAudio.
            button->Bind(menu, "Sound_Music");
            button->Bind(panel, "SyncAudio");
        } else {
            button->Bind(panel, entry.method);
        }
        std::string base = entry.object;
        // "Settings_Sound_Btn" becomes "Settings_Sound", giving the labels "Settings_Sound_Name"
        // and "Settings_Sound_State". An object name in kRows must therefore end in a
        // four-character suffix.
        base.resize(base.size() - 4);  // without "_Btn"
        SettingsPanel::Row r{entry.name, Label(w, base + "_Name", row, 380, cy, 420, 52), Label(w, base + "_State", row, 780, cy, 260, 52)};
        panel->Rows.push_back(r);
    }

    auto close = zen::CreateUiObject(w, "Settings_Close_Btn", card, 540, 1580, 150, 150);
    zen::AddImage(close, "button_round");
    close->Add<zen::Button>()->Bind(panel, "CloseSettings");
    zen::AddImage(zen::CreateUiObject(w, "Settings_Close_icon", close, 540, 1580, 80, 80), "icon_close");

    panel->Panel = veil;
    veil->SetActive(false);

    w.CreateObject("KeyControls")->Add<KeyControls>();
}

}  // namespace zentrel
