#pragma once
// Every word the game draws, in each language it speaks. Persian is stored shaped and in visual
// order (presentation forms), so it is drawn as it is, with no shaping at run time; English uses
// the same font cut (its ASCII). A new text is a new id and one pair in texts.cpp.
#include <string_view>

#include "engine/preference_store.h"

namespace zentrel {

enum class Language { Persian = 0, English = 1 };

enum class TextId {
    WinHeader,
    WinButton,
    LoseHeader,
    LoseButton,
    SettingsTitle,
    Sound,
    Music,
    Effects,
    Hints,
    Haptics,
    ReducedMotion,
    Language,
    On,
    Off,
    LanguageName,
    Count
};

// The stored language: 1 is English; anything else (never set included) Persian, as the game
// always spoke.
Language CurrentLanguage(const zen::PreferenceStore& store);
// "fa" or "en", and back: false for any other code.
std::string_view LanguageCode(Language language);
bool ParseLanguageCode(std::string_view code, Language& language);

std::string_view Text(TextId id, Language language);
inline std::string_view Text(TextId id, const zen::PreferenceStore& store) { return Text(id, CurrentLanguage(store)); }

}  // namespace zentrel
