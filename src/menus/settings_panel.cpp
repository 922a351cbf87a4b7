/*
 * Turns the panel's rows into stored preferences and makes the scene's sounds and labels follow
 * them. The store is the only state: a setting's toggle writes it first, then calls ApplyAudio if
 * sound is affected, then Refresh, and both of those read the store afresh. Refreshing before the
 * write would therefore draw the old value. HapticsOn, Buzz and ReducedMotion read the same store
 * and need no panel.
 */
#include "menus/settings_panel.h"

#include <memory>

#include "engine/world.h"
#include "names/preference_keys.h"

namespace zentrel {

namespace {

// Off has a value of its own because 0 means never chosen and defers to the device. That is why
// ToggleHaptics cannot use Flip, which writes only 0 and 1.
constexpr int kHapticsOn = 1, kHapticsOff = 2;

bool IsMusic(const zen::SoundSource& s) { return s.Object().tag == "music"; }

void MuteIfChanged(zen::SoundSource& s, bool muted) {
    if (s.Muted() != muted) s.SetMuted(muted);
}

}  // namespace

bool HapticsOn(zen::World& world) {
    int stored = world.Prefs().GetInt(prefs::kHaptics);
    if (stored == kHapticsOn) return true;
    if (stored == kHapticsOff) return false;
    auto* device = world.Platform().haptics;
    return device && device->OnByDefault();
}

// The device is checked here as well, since HapticsOn returns true for a stored 1 even where the
// platform has no haptics.
void Buzz(zen::World& world, int milliseconds) {
    if (auto* device = world.Platform().haptics; device && HapticsOn(world)) device->Pulse(milliseconds);
}

bool ReducedMotion(const zen::PreferenceStore& store) { return store.GetInt(prefs::kReducedMotion) == 1; }

bool SettingsPanel::CallMethod(std::string_view method) {
    // Static, so built once on the first call and shared by later ones; a new button method needs
    // its entry here to be found by name.
    static const zen::MethodTable<SettingsPanel> table{
        {"OpenSettings", &SettingsPanel::OpenSettings},     {"CloseSettings", &SettingsPanel::CloseSettings},
        {"ToggleSettings", &SettingsPanel::ToggleSettings}, {"ToggleSound", &SettingsPanel::ToggleSound},
        {"ToggleMusic", &SettingsPanel::ToggleMusic},       {"ToggleEffects", &SettingsPanel::ToggleEffects},
        {"ToggleHints", &SettingsPanel::ToggleHints},       {"ToggleHaptics", &SettingsPanel::ToggleHaptics},
        {"ToggleMotion", &SettingsPanel::ToggleMotion},     {"ToggleLanguage", &SettingsPanel::ToggleLanguage},
        {"SyncAudio", &SettingsPanel::SyncAudio},
    };
    return table.Call(*this, method);
}

void SettingsPanel::Start() {
    Current.Set(GetWorld(), zen::Ref<SettingsPanel>(std::static_pointer_cast<SettingsPanel>(shared_from_this())));
    auto& store = GetWorld().Prefs();
    // Untouched settings change nothing: the scene's sounds stay as the menus and the board set them.
    if (store.GetInt(prefs::kMusicOff) == 1 || store.GetInt(prefs::kEffectsOff) == 1) ApplyAudio(false);
    Refresh();
}

void SettingsPanel::OpenSettings() {
    if (!Panel) return;
    // Refreshed while still hidden, so a preference changed elsewhere since the last refresh is
    // not shown with its old state.
    Refresh();
    Panel->SetActive(true);
}

void SettingsPanel::CloseSettings() {
    if (Panel) Panel->SetActive(false);
}

void SettingsPanel::ToggleSettings() {
    if (IsOpen()) CloseSettings();
    else OpenSettings();
}

// For keys where 1 is the special state: 1 becomes 0, and any other value, a missing key's 0
// included, becomes 1.
void SettingsPanel::Flip(const char* key) {
    auto& store = GetWorld().Prefs();
    store.SetInt(key, store.GetInt(key) == 1 ? 0 : 1);
}

void SettingsPanel::ToggleSound() {
    auto& store = GetWorld().Prefs();
    // Not Flip: only 0 counts as sound on, so a stray 5 must become 0 to switch the sound on,
    // where Flip would write 1 and leave it muted.
    store.SetInt(prefs::kSound, store.GetInt(prefs::kSound) == 0 ? 1 : 0);  // as the sound button
    ApplyAudio(true);
    Refresh();
}

void SettingsPanel::SyncAudio() {
    ApplyAudio(false);  // the sound button has started or stopped the music itself
    Refresh();
}

void SettingsPanel::ToggleMusic() {
    Flip(prefs::kMusicOff);
    ApplyAudio(true);
    Refresh();
}

void SettingsPanel::ToggleEffects() {
    Flip(prefs::kEffectsOff);
    ApplyAudio(false);
    Refresh();
}

void SettingsPanel::ToggleHints() {
    Flip(prefs::kHintsOff);
    Refresh();
}

void SettingsPanel::ToggleHaptics() {
    // Inverts what the player has now, not the stored number: untouched (0) on a device that
    // vibrates by default reads as on, so the first press stores 2.
    GetWorld().Prefs().SetInt(prefs::kHaptics, HapticsOn(GetWorld()) ? kHapticsOff : kHapticsOn);
    Refresh();
    Buzz(GetWorld(), 30);  // so the player feels what was switched on
}

void SettingsPanel::ToggleMotion() {
    Flip(prefs::kReducedMotion);
    Refresh();
}

void SettingsPanel::ToggleLanguage() {
    Flip(prefs::kLanguage);
    Refresh();
}

// The sound switch overrules the other two: with "snd" at 1, music and effects are both muted
// whatever their own keys hold. With restartMusic false only the mute flags change, and playback
// is neither started nor stopped.
void SettingsPanel::ApplyAudio(bool restartMusic) {
    auto& world = GetWorld();
    auto& store = world.Prefs();
    const bool soundOn = store.GetInt(prefs::kSound) == 0;
    const bool musicOn = soundOn && store.GetInt(prefs::kMusicOff) != 1;
    const bool effectsOn = soundOn && store.GetInt(prefs::kEffectsOff) != 1;
    for (auto& s : world.ComponentsOf<zen::SoundSource>()) {
        if (!IsMusic(*s)) {
            MuteIfChanged(*s, !effectsOn);
            continue;
        }
        // Must be read before the mute below changes it. Music playing unmuted and now switched
        // off gives wasOn true, musicOn false, so it is stopped; read afterwards, both would be
        // false and it would play on, muted.
        const bool wasOn = !s->Muted() && s->Playing();
        MuteIfChanged(*s, !musicOn);
        if (!restartMusic || wasOn == musicOn) continue;
        // As the sound button: silenced music stops, music switched on starts from its beginning.
        if (musicOn) s->Play();
        else s->Stop();
    }
}

void SettingsPanel::Refresh() {
    auto& world = GetWorld();
    auto& store = world.Prefs();
    const Language lang = CurrentLanguage(store);
    if (Title) Title->text = Text(TextId::SettingsTitle, lang);
    for (auto& row : Rows) {
        bool on = false;
        switch (row.name) {
            case TextId::Sound: on = store.GetInt(prefs::kSound) == 0; break;
            case TextId::Music: on = store.GetInt(prefs::kMusicOff) != 1; break;
            case TextId::Effects: on = store.GetInt(prefs::kEffectsOff) != 1; break;
            case TextId::Hints: on = store.GetInt(prefs::kHintsOff) != 1; break;
            case TextId::Haptics: on = HapticsOn(world); break;
            case TextId::ReducedMotion: on = ReducedMotion(store); break;
            default: break;
        }
        if (row.label) row.label->text = Text(row.name, lang);
        // The language row has no on or off: it fell to the default case above and shows the
        // current language's name instead.
        if (row.state) row.state->text = Text(row.name == TextId::Language ? TextId::LanguageName : on ? TextId::On : TextId::Off, lang);
        // Persian reads from the right: its name stands on the right, its value on the left.
        const bool rtl = lang == Language::Persian;
        // Both positions are written on every refresh, so switching back to English undoes the
        // Persian layout: the label goes from 700 to 380, the value from 300 to 780.
        if (row.label)
            if (auto rect = row.label->Object().Get<zen::UiRect>()) rect->cx = rtl ? 700.f : 380.f;
        if (row.state)
            if (auto rect = row.state->Object().Get<zen::UiRect>()) rect->cx = rtl ? 300.f : 780.f;
    }
}

}  // namespace zentrel
