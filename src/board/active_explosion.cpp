#include "board/active_explosion.h"

#include "board/game_manager.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "menus/settings_panel.h"
#include "names/preference_keys.h"
#include "names/scene_names.h"

namespace zentrel {

bool ActiveExplosion::CallMethod(std::string_view method) {
    static const zen::MethodTable<ActiveExplosion> table{
        {"Explosion", &ActiveExplosion::Explosion},
        {"ShowTheLosePanel", &ActiveExplosion::ShowTheLosePanel},
    };
    return table.Call(*this, method);
}

void ActiveExplosion::Start() {
    if (ExplosionSFX) return;
    if (auto source = GetWorld().Find(scene_names::kExplosionSound)) ExplosionSFX = source->Get<zen::SoundSource>();
    if (!ExplosionSFX) {
        GetWorld().Log("ActiveExplosion: no explosion sound, the blast will be silent");
        return;
    }
    // Sound off means a silent blast. Only the mute is added: the source starts unmuted with its
    // scene, and the board's own sound events at setup stay exactly as they were.
    if (prefs::StoredSoundSwitch(GetWorld().Prefs()) == prefs::SoundSwitch::Muted) ExplosionSFX->SetMuted(true);
}

void ActiveExplosion::Explosion() {
    if (ExplosionEffect) ExplosionEffect->Play();
    if (ExplosionSFX) ExplosionSFX->Play();
    Buzz(GetWorld(), kExplosionBuzzMs);
    if (auto* board = GameManager::GameManagerCls.Get(GetWorld())) board->lose = true;
    Invoke("ShowTheLosePanel", 1.f);
}

void ActiveExplosion::ShowTheLosePanel() {
    if (auto* board = GameManager::GameManagerCls.Get(GetWorld())) board->ShowTheBlueMenuPanel_lose();
}

}  // namespace zentrel
