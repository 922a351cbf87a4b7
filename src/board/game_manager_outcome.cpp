#include <string>

#include "board/game_manager.h"
#include "engine/components.h"
#include "engine/world.h"
#include "menus/settings_panel.h"
#include "menus/texts.h"
#include "names/preference_keys.h"

namespace zentrel {

namespace {
// The result panel comes in the same way for both outcomes.
void BringInPanel(GameManager& gm, TextId header, TextId button) {
    const zen::PreferenceStore& store = gm.GetWorld().Prefs();
    if (gm.BlueMenuPanel)
        if (auto anim = gm.BlueMenuPanel->Get<zen::Animator>()) anim->Play("Blue_menu");
    if (gm.MenuInGame) gm.MenuInGame->SetActive(false);
    if (gm.HearOfMenuPanel) gm.HearOfMenuPanel->text = Text(header, store);
    if (gm.Nxtlvl_txt) gm.Nxtlvl_txt->text = Text(button, store);
}
}  // namespace

void GameManager::ShowTheBlueMenuPanel_Win() {
    // A loss that came first (countdown, bomb) wins over a win still on its way.
    if (lose) return;
    resultShown_ = true;
    if (!won_) movesAtWin_ = Moves();
    won_ = true;
    BringInPanel(*this, TextId::WinHeader, TextId::WinButton);
    Buzz(GetWorld(), kWinBuzzMs);
    if (WinEffect)
        for (int i = 0; i < WinEffect->ChildCount(); ++i)
            if (auto fx = WinEffect->Child(i)->Get<zen::ParticleEffect>()) fx->Play();

    auto& store = GetWorld().Prefs();
    int mode = store.GetInt(prefs::kMode);
    if (mode == prefs::kTimed) StopRoutine(Timer_ie);
    auto key = prefs::CurrentLevelKey(store);
    if (!key) return;
    // One more than the count stored now: another window may have won a level since.
    int count = store.UpdateInt(*key, prefs::NextLevelCount);
    if (Level_no_txt) Level_no_txt->text = std::to_string(count);
}

void GameManager::ShowTheBlueMenuPanel_lose() {
    // No guard: a bomb reaches this twice, and the second run shows the same panel again.
    resultShown_ = true;
    BringInPanel(*this, TextId::LoseHeader, TextId::LoseButton);
    auto key = prefs::CurrentLevelKey(GetWorld().Prefs());
    if (!key) return;
    if (Level_no_txt) Level_no_txt->text = std::to_string(prefs::NextLevelCount(GetWorld().Prefs().GetInt(*key)));
}

}  // namespace zentrel
