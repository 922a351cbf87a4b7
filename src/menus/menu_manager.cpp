#include "menus/menu_manager.h"

#include "engine/scene_object.h"
#include "engine/world.h"
#include "names/preference_keys.h"

namespace zentrel {

namespace {
const zen::MethodTable<MenuManager> kMethods{
    {"LoadMainMenu", &MenuManager::LoadMainMenu}, {"GoToGameModeScene", &MenuManager::GoToGameModeScene},
    {"LoadEasyMode", &MenuManager::LoadEasyMode}, {"LoadNormalMode", &MenuManager::LoadNormalMode},
    {"LoadHardMode", &MenuManager::LoadHardMode}, {"RestartTheMatch", &MenuManager::RestartTheMatch},
    {"RegularMode", &MenuManager::RegularMode},   {"bombMode", &MenuManager::bombMode},
    {"TimeMode", &MenuManager::TimeMode},         {"Sound_Music", &MenuManager::Sound_Music},
    {"SignTut", &MenuManager::SignTut},           {"ShareTheGame", &MenuManager::ShareTheGame},
    {"RateTheGame", &MenuManager::RateTheGame},
};
}  // namespace

bool MenuManager::CallMethod(std::string_view method) { return kMethods.Call(*this, method); }

void MenuManager::Wake() {
    auto& world = GetWorld();
    auto found = world.FindAllWithTag("music");
    // The copy a scene brings meets the one kept from the scene before; the kept one comes first
    // (it was created earlier), so it survives and the music runs on.
    if (found.size() > 1) world.Destroy(found[1]);
    if (found.empty()) return;  // a level scene opened first: no music in this run
    auto& music = *found[0];
    Music = music.Get<zen::SoundSource>();
    // A music object starts from its beginning the moment it first arrives; with the sound off
    // the main menu's scene start mutes it.
    if (!music.KeptAcrossLoads() && Music) Music->Play();
    music.KeepAcrossLoads();
}

void MenuManager::Start() {
    auto& world = GetWorld();
    int scene = world.ActiveSceneBuildIndex();
    if (scene == 0) {
        ApplySoundIcons("Start", prefs::StoredSoundSwitch(world.Prefs()) == prefs::SoundSwitch::On);
    } else if (scene == 1) {
        if (Wired("Start", {{"Clikc", bool(Clikc)}})) Clikc->SetMuted(prefs::StoredSoundSwitch(world.Prefs()) != prefs::SoundSwitch::On);
    }
    // The share picture is loaded by the first share (LoadShareImg): a megabyte of pixels that
    // most visits never use, and the web page makes it only when asked.
    if (!world.Platform().resources) world.Log("MenuManager: no resource loader, so the share picture is not loaded");
}

void MenuManager::LoadShareImg() {
    auto& world = GetWorld();
    auto* resources = world.Platform().resources;
    if (!ShareImg.Empty() || !resources) return;
    ShareImg = resources->LoadPicture("image/Zentrel");
    if (ShareImg.Empty()) world.Log("MenuManager: the share picture image/Zentrel is missing; sharing will fail");
}

bool MenuManager::Wired(const char* step, std::initializer_list<std::pair<const char*, bool>> fields) {
    std::string missing;
    for (auto& [name, present] : fields)
        if (!present) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (missing.empty()) return true;
    GetWorld().Log("MenuManager." + std::string(step) + ": scene \"" + GetWorld().ActiveSceneName() + "\" wires no " + missing +
                   ", so those steps are skipped");
    return false;
}

}  // namespace zentrel
