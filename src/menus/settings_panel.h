#pragma once
// The settings panel, opened from the main menu and from the level's top bar: the sound switch,
// music and sound effects apart, hints and the dead-end sign, vibration, reduced motion and the
// language. Every row writes its preference at once, so it is kept across runs; a setting never
// touched reads 0, which plays as the game always has.
#include <string_view>
#include <vector>

#include "engine/components.h"
#include "engine/current_instance.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "menus/texts.h"

namespace zentrel {

// How long each event vibrates: a tick for a move, longer as it matters more.
inline constexpr int kMoveBuzzMs = 15, kCompleteBuzzMs = 40, kWinBuzzMs = 120, kExplosionBuzzMs = 250;

// Vibration as stored ("zentrel.haptics": 1 on, 2 off), else as the platform has it.
bool HapticsOn(zen::World& world);
// A short vibration when the player has them on.
void Buzz(zen::World& world, int milliseconds);
// Whether the player asked for less motion.
bool ReducedMotion(const zen::PreferenceStore& store);

class SettingsPanel final : public zen::Component {
public:
    static constexpr zen::CurrentInstance<SettingsPanel> Current{"SettingsPanel"};

    struct Row {
        TextId name;
        zen::Ref<zen::TextLabel> label, state;
    };
    // ---- wired in the scene
    zen::Ref<zen::SceneObject> Panel;  // hidden until opened
    zen::Ref<zen::TextLabel> Title;
    std::vector<Row> Rows;
    zen::Ref<zen::Button> SoundRow;  // the sound switch's row, which the M key presses too

    void Start() override;
    bool CallMethod(std::string_view method) override;
    const char* ClassName() const override { return "SettingsPanel"; }

    // ---- buttons
    void OpenSettings();
    void CloseSettings();
    void ToggleSettings();
    void ToggleSound();  // the sound switch, as the main menu's button, for scenes without it
    void ToggleMusic();
    void ToggleEffects();
    void ToggleHints();
    void ToggleHaptics();
    void ToggleMotion();
    void ToggleLanguage();
    void SyncAudio();  // after another button changed the sound switch

    bool IsOpen() const { return Panel && Panel->ActiveSelf(); }

private:
    void Flip(const char* key);
    // Mutes each sound source by the switch, music and effects: only those that must change.
    void ApplyAudio(bool restartMusic);
    void Refresh();
};

}  // namespace zentrel
