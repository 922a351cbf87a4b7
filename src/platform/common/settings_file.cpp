#include "platform/common/settings_file.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace zen {

static std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

SettingsFile::SettingsFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return;
    loaded_ = true;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        values_[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
}

std::string SettingsFile::Get(const std::string& name) const {
    std::string env = "ZENTREL_";
    for (char c : name) env += static_cast<char>(std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) : '_');
    if (const char* v = std::getenv(env.c_str())) return v;
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace zen
