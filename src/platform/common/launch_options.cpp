/*
 * Recognises the shared launch options and turns their text values into typed fields of a
 * LaunchOptions. Numeric values go through the script runner's strict parsers, so trailing
 * characters are refused in both places. A refused value sets the error and leaves its field as it
 * was.
 */
#include "platform/common/launch_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/preference_store.h"
#include "platform/common/script_runner.h"

namespace zen {

// Keep this list in step with the branches of ParseLaunchOption: a name missing here is not
// recognised, and one missing there ends in the unknown option error.
bool IsLaunchOption(const std::string& name) {
    for (const char* k : {"--seed", "--draws", "--prefs", "--pref", "--scene", "--screen", "--resources", "--cache", "--lang", "--link"})
        if (name == k) return true;
    return false;
}

bool ParseLaunchOption(const std::string& a, const std::string& v, LaunchOptions& o, std::string& error) {
    if (a == "--seed") {
        char* end = nullptr;
        errno = 0;
        unsigned long long s = std::strtoull(v.c_str(), &end, 10);
        // strtoull accepts a minus sign and wraps the number, so "-1" would become the largest
        // seed; hence the test of the first character. errno catches values too big for the type.
        if (v.empty() || *end || errno || v[0] == '-') {
            error = "--seed '" + v + "' is not a whole number >= 0";
            return false;
        }
        o.seed = s;
    } else if (a == "--draws") {
        std::vector<int> d;
        for (size_t at = 0; at < v.size();) {  // "1,2," is two draws, "1,,2" has an empty one
            size_t end = std::min(v.find(',', at), v.size());
            std::string t = v.substr(at, end - at);
            at = end + 1;
            int n = 0;
            if (!ParseInt(t, n)) {
                error = "--draws: '" + t + "' is not a whole number that fits 32 bits";
                return false;
            }
            d.push_back(n);
        }
        // Stored only once the whole list has parsed. An empty value still stores a list, one with
        // no draws, which differs from the option being absent.
        o.draws = d;
    } else if (a == "--prefs") {
        o.prefsFile = v;
    } else if (a == "--pref") {
        int n = 0;
        std::string key, line = v;
        if (!ParsePreferenceLine(line, key, n)) {  // the stored lines' own rule: a 32-bit value, a plain key
            error = "--pref '" + v + "' is not KEY=INTEGER (a 32-bit integer)";
            return false;
        }
        // Repeated options add up in the order given.
        o.prefs.emplace_back(key, n);
    } else if (a == "--link") {
        o.link = v;
    } else if (a == "--scene") {
        o.scene = v;
    } else if (a == "--screen") {
        auto x = v.find('x');
        long w = 0, h = 0;
        // "1080x1920" splits at index 4. A second x stays in the height text and makes it fail,
        // and the upper limit is tested before the values are narrowed to int.
        if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 ||
            h > 16384) {
            error = "--screen '" + v + "' is not WIDTHxHEIGHT";
            return false;
        }
        o.width = static_cast<int>(w);
        o.height = static_cast<int>(h);
    } else if (a == "--resources") {
        o.resources = v;
    } else if (a == "--cache") {
        o.cache = v;
    } else if (a == "--lang") {
        if (v != "fa" && v != "en") {
            error = "--lang '" + v + "' is not fa (Persian) or en (English)";
            return false;
        }
        o.language = v;
    } else {
        error = "unknown option " + a;
        return false;
    }
    return true;
}

}  // namespace zen
