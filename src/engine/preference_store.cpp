#include "engine/preference_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/atomic_file.h"
#include "engine/bounded_file.h"

namespace zen {

namespace fs = std::filesystem;

int MemoryPreferenceStore::GetInt(std::string_view key) const {
    Refresh();
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}
void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }
std::vector<std::pair<std::string, int>> MemoryPreferenceStore::All() const {
    Refresh();
    return {values_.begin(), values_.end()};
}

void MemoryPreferenceStore::ReadText(std::string_view text, const std::string& source, Values& into) const {
    int lineNo = 0;
    // By length, never as a C string: a NUL inside ends only its own line.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // editors add one
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::string key;
        int value = 0;
        if (ParsePreferenceLine(line, key, value)) into[key] = value;
        else Log("preferences: skipped damaged line " + std::to_string(lineNo) + " of " + source);
    }
}

std::string MemoryPreferenceStore::Lines(const Values& values) {
    std::string text;
    for (auto& [k, v] : values) text += k + '=' + std::to_string(v) + '\n';
    return text;
}

bool ParsePreferenceLine(std::string_view line, std::string& key, int& value) {
    auto eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    std::string_view k = line.substr(0, eq), num = line.substr(eq + 1);
    for (char c : k) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x21 || b == 0x7F || c == '=') return false;  // keys are plain words
    }
    size_t digits = !num.empty() && (num[0] == '-' || num[0] == '+') ? 1 : 0;
    if (digits == num.size()) return false;
    long long v = 0;
    for (size_t i = digits; i < num.size(); ++i) {
        if (num[i] < '0' || num[i] > '9') return false;
        v = v * 10 + (num[i] - '0');
        if (v > 1LL + INT_MAX) return false;  // out of range long before it could overflow
    }
    if (num[0] == '-') v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    key.assign(k);
    value = static_cast<int>(v);
    return true;
}

namespace {

// A folder or link the player owns (the cache folder's rule): another user's could be swapped for
// a link to anything the game may write.
bool Ours(const struct stat& st) { return st.st_uid == ::geteuid(); }

// The file a write reaches: links followed to their end (a dangling link names the file to
// create), but only links the player owns in folders the player owns; else false with `why`.
bool LinkTarget(const std::string& path, std::string& target, std::string& why) {
    fs::path p(path);
    std::error_code ec;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (!Ours(st)) {
            why = p.string() + " is a link of another user";
            return false;
        }
        fs::path next = fs::read_symlink(p, ec);
        if (ec || hops == 40) {
            why = p.string() + " is a link that cannot be followed";
            return false;
        }
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    target = p.lexically_normal().string();
    return true;
}

// The folder of `file`: false with `why` when another user owns it (and could swap what is in it).
// A missing one is made at the first write, private.
bool OurFolder(const fs::path& file, bool create, std::string& why) {
    fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    struct stat st {};
    if (create && ::lstat(dir.c_str(), &st) != 0) {
        std::error_code ec;
        if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
        ::mkdir(dir.c_str(), 0700);
    }
    if (::stat(dir.c_str(), &st) != 0) return true;  // missing: nothing there to be another user's
    // In a sticky folder (a temporary folder) others cannot move or replace what is ours, and a
    // link they plant there is refused by its owner.
    if (!Ours(st) && !(st.st_mode & S_ISVTX)) {
        why = "the folder " + dir.string() + " belongs to another user";
        return false;
    }
    return true;
}

// An exclusive lock on a file beside the preferences for one change: every writer takes it, so
// each re-read and write is one step.
class ChangeLock {
public:
    explicit ChangeLock(const std::string& target) {
        fd_ = ::open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd_ < 0) {
            error_ = target + ".lock: " + std::strerror(errno);
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = target + ".lock: " + std::strerror(errno);
            break;
        }
    }
    ~ChangeLock() {
        if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path, Logger log) : path_(std::move(path)) {
    log_ = std::move(log);
    Open();
}

std::string FilePreferenceStore::DefaultPath() {
    fs::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".config";
    else {
        // Never the working folder: it may be shared. The user database knows the home folder.
        struct passwd pw {
        }, *found = nullptr;
        std::vector<char> buf(16384);
        if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !pw.pw_dir || pw.pw_dir[0] != '/') return {};
        base = fs::path(pw.pw_dir) / ".config";
    }
    return (base / "zentrel" / "prefs.txt").string();
}

void FilePreferenceStore::Open() {
    if (path_.empty()) {
        leftAlone_ = "there is no home folder (HOME is not set and the user database has none)";
        Log("preferences: " + leftAlone_ + "; they are kept in memory for this run");
        return;
    }
    std::string why;
    if (!LinkTarget(path_, target_, why) || !OurFolder(target_, false, why)) {
        leftAlone_ = why + " (" + path_ + ")";
        Log("preferences: " + leftAlone_ + "; it is not used and nothing is saved this run");
        return;
    }
    ReadFile(values_);
    if (!leftAlone_.empty()) Log("preferences: " + leftAlone_ + "; the file is left alone and nothing is saved this run");
}

FilePreferenceStore::Stamp FilePreferenceStore::StampNow() const {
    struct stat st {};
    Stamp s;
    if (::stat(target_.c_str(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

bool FilePreferenceStore::ReadFile(Values& into) const {
    Stamp stamp = StampNow();
    std::string text, error;
    ReadResult r = ReadBoundedFile(target_, {kMaxFileBytes, false}, text, error);
    into.clear();
    seen_ = stamp;
    if (r == ReadResult::Missing) return true;  // no file yet: an empty store
    if (r != ReadResult::Ok) {
        leftAlone_ = error;
        return false;
    }
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)) leftAlone_ = target_ + " is read-only";
    ReadText(text, path_, into);
    return true;
}

void FilePreferenceStore::Refresh() const {
    // One stat per read, no file read: the file is read again only when another writer replaced it.
    if (!leftAlone_.empty()) return;
    if (StampNow() == seen_) return;
    Values fresh;
    if (ReadFile(fresh)) values_ = std::move(fresh);
}

int FilePreferenceStore::Change(const std::string& key, const std::function<int(int)>& change) {
    if (!leftAlone_.empty()) {
        int value = change(MemoryPreferenceStore::GetInt(key));
        values_[key] = value;
        Log("preferences: not saved (" + leftAlone_ + ")");
        return value;
    }
    std::string why;
    if (!OurFolder(target_, true, why)) {
        leftAlone_ = why + " (" + path_ + ")";
        values_[key] = change(MemoryPreferenceStore::GetInt(key));
        Log("preferences: not saved (" + leftAlone_ + ")");
        return values_[key];
    }
    ChangeLock lock(target_);
    if (!lock.Error().empty()) Log("preferences: cannot lock " + lock.Error() + "; written without the lock");
    // What is stored now, not what this window read earlier.
    Values fresh;
    if (ReadFile(fresh)) values_ = std::move(fresh);
    int value = change(MemoryPreferenceStore::GetInt(key));
    values_[key] = value;
    if (!leftAlone_.empty()) {
        Log("preferences: not saved (" + leftAlone_ + ")");
        return value;
    }
    std::string error;
    if (!ReplaceFileAtomically(target_, Lines(values_), error)) Log("preferences: not saved: " + error);
    seen_ = StampNow();
    return value;
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
    Change(key, [value](int) { return value; });
}

int FilePreferenceStore::UpdateInt(const std::string& key, const std::function<int(int)>& change) { return Change(key, change); }

// ---- a shared text item (the page's localStorage) ----

ItemPreferenceStore::ItemPreferenceStore(std::unique_ptr<SharedTextItem> item, Logger log) : item_(std::move(item)) {
    log_ = std::move(log);
    ReadItem(values_);
}

bool ItemPreferenceStore::ReadItem(Values& into) const {
    std::string text, error;
    if (!item_->Read(text, error)) {
        if (!warned_) Log("preferences: " + item_->Name() + " cannot be read (" + error + "); they last until the page closes");
        warned_ = true;
        return false;
    }
    into.clear();
    ReadText(text, item_->Name(), into);
    return true;
}

void ItemPreferenceStore::Refresh() const {
    if (!item_->TakeChangedElsewhere()) return;
    Values fresh;
    if (ReadItem(fresh)) values_ = std::move(fresh);
}

int ItemPreferenceStore::Change(const std::string& key, const std::function<int(int)>& change) {
    // Read afresh: another tab may have stored since this one last read.
    Values fresh;
    if (ReadItem(fresh)) values_ = std::move(fresh);
    int value = change(MemoryPreferenceStore::GetInt(key));
    values_[key] = value;
    std::string why;
    if (item_->Write(Lines(values_), why)) {
        warned_ = false;  // storage works again: a later failure is news
        return value;
    }
    if (!warned_) Log("preferences: cannot store in " + item_->Name() + " (" + why + "); they last until the page closes");
    warned_ = true;
    return value;
}

void ItemPreferenceStore::SetInt(const std::string& key, int value) {
    Change(key, [value](int) { return value; });
}

int ItemPreferenceStore::UpdateInt(const std::string& key, const std::function<int(int)>& change) { return Change(key, change); }

class MemoryTextItem::Tab : public SharedTextItem {
public:
    Tab(MemoryTextItem& shared, std::string name) : shared_(shared), name_(std::move(name)) { shared_.tabs_.push_back(this); }
    ~Tab() override { shared_.tabs_.erase(std::find(shared_.tabs_.begin(), shared_.tabs_.end(), this)); }
    bool Read(std::string& text, std::string&) override {
        text = shared_.text;
        return true;
    }
    bool Write(const std::string& text, std::string&) override {
        if (text == shared_.text) return true;  // like the storage event: no change, no news
        shared_.text = text;
        for (Tab* t : shared_.tabs_)
            if (t != this) t->changed_ = true;
        return true;
    }
    bool TakeChangedElsewhere() override { return std::exchange(changed_, false); }
    std::string Name() const override { return name_; }

private:
    MemoryTextItem& shared_;
    std::string name_;
    bool changed_ = false;
};

std::unique_ptr<SharedTextItem> MemoryTextItem::Handle(std::string name) { return std::make_unique<Tab>(*this, std::move(name)); }

}  // namespace zen
