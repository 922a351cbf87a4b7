/*
 * Looks up the game's words by id and language, and converts the language to and from its stored
 * number and its two-letter code. The table is indexed directly by TextId, so its pairs must keep
 * the enum's order.
 */
#include "menus/texts.h"

#include <array>

#include "names/preference_keys.h"

namespace zentrel {

namespace {

// A TextId added without its pair still compiles: the array's size comes from Count, and the
// unfilled last pair holds empty views, so that text draws as nothing.
struct Pair {
    std::string_view persian, english;
};

// By TextId, in its order.
constexpr std::array<Pair, static_cast<size_t>(TextId::Count)> kTexts{{
    {"ﯼﺪﺷ ﻩﺪﻧﺮﺑ", "You won!"},         // you won
    {"ﯼﺪﻌﺑ ﻪﻠﺣﺮﻣ", "Next level"},      // next level
    {"ﯽﺘﺧﺎﺑ", "You lost"},             // you lost
    {"ﺩﺪﺠﻣ ﻉﻭﺮﺷ", "Play again"},       // restart
    {"ﺕﺎﻤﯿﻈﻨﺗ", "Settings"},           // settings
    {"ﺍﺪﺻ", "Sound"},                  // sound
    {"ﯽﻘﯿﺳﻮﻣ", "Music"},               // music
    {"ﯼﺯﺎﺑ ﯼﺎﻫﺍﺪﺻ", "Sound effects"},  // sound effects
    {"ﺎﻤﻨﻫﺍﺭ", "Hints"},               // hints
    {"ﺵﺯﺮﻟ", "Vibration"},             // vibration
    {"ﺮﺘﻤﮐ ﺖﮐﺮﺣ", "Reduced motion"},   // less motion
    {"ﻥﺎﺑﺯ", "Language"},              // language
    {"ﻦﺷﻭﺭ", "On"},                    // on
    {"ﺵﻮﻣﺎﺧ", "Off"},                  // off
    {"ﯽﺳﺭﺎﻓ", "English"},              // the language's own name
}};

}  // namespace

Language CurrentLanguage(const zen::PreferenceStore& store) {
    return store.GetInt(prefs::kLanguage) == static_cast<int>(Language::English) ? Language::English : Language::Persian;
}

std::string_view LanguageCode(Language language) { return language == Language::English ? "en" : "fa"; }

// On an unknown code the caller's language is left as it was, so a default set beforehand
// survives.
bool ParseLanguageCode(std::string_view code, Language& language) {
    if (code == "fa") language = Language::Persian;
    else if (code == "en") language = Language::English;
    else return false;
    return true;
}

std::string_view Text(TextId id, Language language) {
    auto i = static_cast<size_t>(id);
    // Count itself, or a negative id, which the cast turns into a huge index, gives an empty view.
    if (i >= kTexts.size()) return {};
    return language == Language::English ? kTexts[i].english : kTexts[i].persian;
}

}  // namespace zentrel
