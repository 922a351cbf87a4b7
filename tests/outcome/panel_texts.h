#pragma once
// The result panel's texts as stored bytes (shaped Persian, in visual order), and a hex helper.
#include <iomanip>
#include <sstream>
#include <string>

namespace outcome_test {

inline std::string Hex(const std::string& s) {
    std::ostringstream o;
    for (unsigned char c : s) o << std::hex << std::setw(2) << std::setfill('0') << int(c);
    return o.str();
}

inline const char* const kWinHeaderHex = "efafbcefbaaaefbab720efbba9efbaaaefbba7efbaaeefba91";
inline const char* const kWinButtonHex = "efafbcefbaaaefbb8cefba9120efbbaaefbba0efbaa3efbaaeefbba3";
inline const char* const kLoseHeaderHex = "efafbdefba98efbaa7efba8eefba91";
inline const char* const kLoseButtonHex = "efbaa9efbaaaefbaa0efbba320efbb89efbbadefbaaeefbab7";

}  // namespace outcome_test
