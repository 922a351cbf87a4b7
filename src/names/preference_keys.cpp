/*
 * Turns the stored mode, colour count and sound switch into the names and states the game works
 * with. Values outside the known set give an empty result or Unknown.
 */
#include "names/preference_keys.h"

namespace zentrel::prefs {

SoundSwitch StoredSoundSwitch(const zen::PreferenceStore& store) {
    switch (store.GetInt(kSound)) {
        case 0: return SoundSwitch::On;
        case 1: return SoundSwitch::Muted;
        default: return SoundSwitch::Unknown;
    }
}

std::string DifficultyWord(int colours) {
    switch (colours) {
        case 7: return "Master";
        case 5: return "Normal";
        case 4: return "Beginner";
        default: return {};
    }
}

std::string ModeLetter(int mode) {
    switch (mode) {
        case kTimed: return "t";
        case kBomb: return "b";
        case kRegular: return "r";
        default: return {};
    }
}

std::optional<std::string> CurrentLevelKey(const zen::PreferenceStore& store) {
    std::string letter = ModeLetter(store.GetInt(kMode));
    if (letter.empty()) return std::nullopt;
    std::string word = DifficultyWord(store.GetInt(kGameDif));
    if (word.empty()) return std::nullopt;
    // Mode 2 with "GameDif" 5 gives "Normal_b". MenuManager::ChooseMode joins the same parts
    // itself, so the format must change in both places.
    return word + "_" + letter;
}

}  // namespace zentrel::prefs
