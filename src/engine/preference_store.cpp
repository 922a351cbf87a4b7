#include "engine/preference_store.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zen {

int MemoryPreferenceStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}
void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }
std::vector<std::pair<std::string, int>> MemoryPreferenceStore::All() const {
    return {values_.begin(), values_.end()};
}

void MemoryPreferenceStore::ReadLines(std::istream& in, const std::string& source, const Logger& log) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string key;
        int value = 0;
        if (ParsePreferenceLine(line, key, value))
            values_[key] = value;
        else if (log)
            log("preferences: skipped damaged line " + std::to_string(lineNo) + " of " + source);
    }
}

std::string MemoryPreferenceStore::Lines() const {
    std::string text;
    for (auto& [k, v] : values_) text += k + '=' + std::to_string(v) + '\n';
    return text;
}

bool ParsePreferenceLine(const std::string& line, std::string& key, int& value) {
    auto eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = line.substr(0, eq);
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x21 || c == '=') return false;  // keys are plain words
    std::string num = line.substr(eq + 1);
    if (num.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(num.c_str(), &end, 10);
    if (errno != 0 || end == num.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

FilePreferenceStore::FilePreferenceStore(std::string path, Logger log) : path_(std::move(path)), log_(std::move(log)) {
    Load();
}

std::string FilePreferenceStore::DefaultPath() {
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::filesystem::path(h) / ".config";
    else
        base = ".";
    return (base / "zentrel" / "prefs.txt").string();
}

void FilePreferenceStore::Load() {
    std::ifstream in(path_);
    if (!in) return;  // no file yet: an empty store
    ReadLines(in, path_, log_);
}

bool FilePreferenceStore::Save() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path_ + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            if (log_) log_("preferences: cannot write " + tmp);
            return false;
        }
        out << Lines();
        out.flush();
        if (!out) {
            if (log_) log_("preferences: write failed for " + tmp);
            return false;
        }
    }
    if (std::FILE* f = std::fopen(tmp.c_str(), "r+")) {  // reach the disk before the rename
        ::fsync(::fileno(f));
        std::fclose(f);
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        if (log_) log_("preferences: cannot replace " + path_ + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

}  // namespace zen
