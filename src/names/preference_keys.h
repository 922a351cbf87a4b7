#pragma once
// The stored preference keys, the level key of the current mode and colour count, and what the
// sound switch means: the board, the menus and the adverts all read them.
#include <climits>
#include <optional>
#include <string>

#include "engine/preference_store.h"

namespace zentrel::prefs {

inline constexpr const char* kMode = "Mode";        // 1 regular, 2 bomb, 3 timed
inline constexpr const char* kGameDif = "GameDif";  // colour count: 4, 5, 7
inline constexpr const char* kSound = "snd";        // 0 sound on, 1 muted
inline constexpr const char* kTutorial = "tut";     // 1 once the tutorial was dismissed
// The settings panel's keys. Each reads 0 when missing, which is how the game plays without them.
inline constexpr const char* kHintsOff = "zentrel.hintsOff";            // 1: no dead-end sign, no hint button
inline constexpr const char* kMusicOff = "zentrel.musicOff";            // 1: the music stays silent
inline constexpr const char* kEffectsOff = "zentrel.effectsOff";        // 1: every other sound stays silent
inline constexpr const char* kHaptics = "zentrel.haptics";              // 0 as the platform has it, 1 on, 2 off
inline constexpr const char* kReducedMotion = "zentrel.reducedMotion";  // 1: no pulsing, nothing shakes
inline constexpr const char* kLanguage = "zentrel.lang";                // 0 Persian, 1 English
// The best stars won in a mode and difficulty: this prefix, then the level key ("zentrel.stars.Normal_b").
inline constexpr const char* kBestStarsPrefix = "zentrel.stars.";

inline constexpr int kRegular = 1, kBomb = 2, kTimed = 3;

// The stored "snd": 0 plays, 1 mutes, anything else was never written by the game. The menus
// treat it as muted; the level leaves each sound as its scene made it.
enum class SoundSwitch { On, Muted, Unknown };
SoundSwitch StoredSoundSwitch(const zen::PreferenceStore& store);

// "Beginner", "Normal", "Master" for 4, 5, 7 colours; empty for any other value.
std::string DifficultyWord(int colours);
// "r", "b", "t" for modes 1, 2, 3; empty for any other value.
std::string ModeLetter(int mode);
// The level key chosen by the stored "Mode" and "GameDif", read now ("GameDif" only when the
// mode is known); none when either is outside the listed values.
std::optional<std::string> CurrentLevelKey(const zen::PreferenceStore& store);

// A level counter plus one, stopping at the largest stored value instead of wrapping round.
inline int NextLevelCount(int count) { return count == INT_MAX ? INT_MAX : count + 1; }

}  // namespace zentrel::prefs
