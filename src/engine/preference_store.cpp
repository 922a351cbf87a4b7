#include "engine/preference_store.h"

#include <sys/stat.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/bounded_file.h"

namespace zen {

namespace fs = std::filesystem;

int MemoryPreferenceStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}
void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }
std::vector<std::pair<std::string, int>> MemoryPreferenceStore::All() const { return {values_.begin(), values_.end()}; }

void MemoryPreferenceStore::ReadLines(std::istream& in, const std::string& source) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);  // editors add one
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string key;
        int value = 0;
        if (ParsePreferenceLine(line, key, value)) values_[key] = value;
        else Log("preferences: skipped damaged line " + std::to_string(lineNo) + " of " + source);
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
    // The end pointer must reach the string's real end: a NUL byte inside stops strtoll early.
    if (errno != 0 || end == num.c_str() || end != num.c_str() + num.size() || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

namespace {

// The file a write reaches: links followed to their end (a dangling link names the file to create).
std::string LinkTarget(const std::string& path) {
    fs::path p(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path next = fs::read_symlink(p, ec);
        if (ec) break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p.lexically_normal().string();
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path, Logger log) : path_(std::move(path)) {
    log_ = std::move(log);
    Load();
}

std::string FilePreferenceStore::DefaultPath() {
    fs::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".config";
    else base = ".";
    return (base / "zentrel" / "prefs.txt").string();
}

void FilePreferenceStore::Load() {
    target_ = LinkTarget(path_);
    std::string text, error;
    ReadResult r = ReadBoundedFile(target_, {kMaxFileBytes, false}, text, error);
    if (r == ReadResult::Missing) return;  // no file yet: an empty store
    if (r != ReadResult::Ok) {
        leftAlone_ = error;
    } else {
        struct stat st {};
        if (::stat(target_.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)) leftAlone_ = target_ + " is read-only";
        std::istringstream in(text);
        ReadLines(in, path_);
    }
    if (!leftAlone_.empty()) Log("preferences: " + leftAlone_ + "; the file is left alone and nothing is saved this run");
}

bool FilePreferenceStore::Save() {
    if (!leftAlone_.empty()) {
        Log("preferences: not saved (" + leftAlone_ + ")");
        return false;
    }
    std::error_code ec;
    fs::path target(target_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string error;
    if (!ReplaceFileAtomically(target_, Lines(), error)) {
        Log("preferences: not saved: " + error);
        return false;
    }
    return true;
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

}  // namespace zen
