// The sound switch, its two icons and the click.
#include "engine/world.h"
#include "menus/menu_manager.h"
#include "names/preference_keys.h"

namespace zentrel {

void MenuManager::ApplySoundIcons(const char* step, bool soundOn) {
    Wired(step, {{"snd_on", bool(snd_on)}, {"snd_off", bool(snd_off)}, {"Clikc", bool(Clikc)}});
    if (snd_on) snd_on->enabled = soundOn;
    if (snd_off) snd_off->enabled = !soundOn;
    if (Clikc) Clikc->SetMuted(!soundOn);
    if (Music) Music->SetMuted(!soundOn);  // muted only: the music keeps its place
}

void MenuManager::Sound_Music() {
    auto& prefs = GetWorld().Prefs();
    prefs.UpdateInt(prefs::kSound, [](int stored) { return stored == 0 ? 1 : 0; });
    bool soundOn = prefs::StoredSoundSwitch(prefs) == prefs::SoundSwitch::On;
    ApplySoundIcons("Sound_Music", soundOn);
    if (!soundOn) {
        if (Music) Music->Stop();
        return;
    }
    PlayClick();
    if (Music) Music->Play();  // from its beginning
}

void MenuManager::PlayClick() {
    if (Clikc) Clikc->Play();
}

}  // namespace zentrel
