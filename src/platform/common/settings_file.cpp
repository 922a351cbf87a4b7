/*
 * Parses the whole file into a name-to-value map once, at construction; lookups then try the
 * environment before that map. An unreadable or binary file leaves the map empty and a problem
 * text, while a malformed line costs only itself.
 */
#include "platform/common/settings_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/bounded_file.h"

namespace zen {

static std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

SettingsFile::SettingsFile(const std::string& path) {
    std::string text, error;
    ReadResult r = ReadBoundedFile(path, {kMaxFileBytes, false}, text, error);
    if (r == ReadResult::Missing) return;  // the caller says that no settings file was found
    if (r != ReadResult::Ok) {
        problem_ = "settings: " + error + ": every setting reads empty";
        return;
    }
    if (text.find('\0') != std::string::npos) {
        problem_ = "settings: " + path + " is not a text file: every setting reads empty";
        return;
    }
    loaded_ = true;
    int lineNo = 0, bad = 0, firstBad = 0;
    for (size_t at = 0; at < text.size();) {  // a last line without its newline counts too
        // Without a final newline find gives npos; the clamp to size() then puts `at` past the
        // end, which stops the loop.
        size_t end = std::min(text.find('\n', at), text.size());
        std::string line = Trim(text.substr(at, end - at));
        at = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            if (bad++ == 0) firstBad = lineNo;
            continue;
        }
        // Splits at the first '=', so "a = b=c" stores "b=c" under "a"; a repeated name keeps its
        // last value.
        values_[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    if (bad)
        problem_ = "settings: line " + std::to_string(firstBad) + " of " + path + " is not name=value" +
                   (bad > 1 ? " (nor are " + std::to_string(bad - 1) + " more)" : std::string()) + "; skipped";
}

std::string SettingsFile::Get(const std::string& name) const {
    std::string env = "ZENTREL_";
    // "ad-zone.1" becomes ZENTREL_AD_ZONE_1, so names differing only in case or punctuation share
    // one variable.
    for (char c : name)
        env += static_cast<char>(std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) : '_');
    // A variable set to nothing still overrides the file.
    if (const char* v = std::getenv(env.c_str())) return v;
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace zen
