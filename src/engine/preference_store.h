#pragma once
// Integer preferences that survive restarts. Reads of a missing key give 0.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // Reads allocate nothing: the game reads some keys every frame.
    virtual int GetInt(std::string_view key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // Changes one value against what is stored at this moment (another window or tab may have
    // written since this one last read) and returns the value now stored: a counter that goes up
    // by one goes up from the stored count, never from an older copy.
    virtual int UpdateInt(const std::string& key, const std::function<int(int)>& change) {
        int value = change(GetInt(key));
        SetInt(key, value);
        return value;
    }
    // Every stored key and value, sorted by key (for the dump).
    virtual std::vector<std::pair<std::string, int>> All() const = 0;
};

class MemoryPreferenceStore : public PreferenceStore {
public:
    using Logger = std::function<void(const std::string&)>;
    int GetInt(std::string_view key) const override;
    void SetInt(const std::string& key, int value) override;
    std::vector<std::pair<std::string, int>> All() const override;
    // Where the store's messages go from now on (the game's log once it exists).
    void SetLogger(Logger log) { log_ = std::move(log); }

protected:
    using Values = std::map<std::string, int, std::less<>>;  // transparent: looked up by string_view
    void Log(const std::string& line) const {
        if (log_) log_(line);
    }
    // Brings values_ up to what is stored, when that changed since the last look (cheap when not).
    virtual void Refresh() const {}
    // Reads `key=value` lines into `into` (a later duplicate wins; a leading byte-order mark is
    // skipped); each damaged line is skipped with one log line naming `source`.
    void ReadText(std::string_view text, const std::string& source, Values& into) const;
    // Every value as `key=value` lines, sorted by key.
    static std::string Lines(const Values& values);
    mutable Values values_;
    Logger log_;
};

// One `key=value` a line. Every change re-reads the file under a lock (a lock file beside it) and
// replaces it atomically (temporary file, then rename), so two windows never write back a value
// the other one changed, and a crash mid-write leaves the old or the new file, never a torn one.
// Reads come from memory, refreshed when the file changed (one stat, no read). Damaged lines are
// skipped with one log line each; every good key is kept. A file that is there but cannot be
// read, or is read-only, is left alone: the game plays on with what it could read and saves
// nothing, and says so at start and at every write. A link the player owns is written through to
// its target; a link or a folder of another user is never used (the preferences then last for
// the run). With no path (no home folder) they last for the run too.
class FilePreferenceStore : public MemoryPreferenceStore {
public:
    static constexpr size_t kMaxFileBytes = 1 << 20;  // a handful of keys; anything bigger is not ours
    FilePreferenceStore(std::string path, Logger log);
    void SetInt(const std::string& key, int value) override;
    int UpdateInt(const std::string& key, const std::function<int(int)>& change) override;
    const std::string& Path() const { return path_; }
    // False when the file was left alone (unreadable, read-only, not a file, too big, not ours).
    bool Saving() const { return leftAlone_.empty(); }

    // The default location: $XDG_CONFIG_HOME/zentrel/prefs.txt, else HOME's (or, without HOME,
    // the user database's home folder's) .config/zentrel/prefs.txt; empty when there is no home.
    static std::string DefaultPath();

private:
    // What identifies one version of the file: a rename over it gives a new inode.
    struct Stamp {
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        int64_t mtimeNs = 0, ctimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp StampNow() const;
    void Open();
    // Reads the file into `into`; false (and leftAlone_ set) when it cannot be used.
    bool ReadFile(Values& into) const;
    void Refresh() const override;
    int Change(const std::string& key, const std::function<int(int)>& change);
    std::string path_;
    std::string target_;             // the file written: the end of the link chain when path_ is a link
    mutable std::string leftAlone_;  // why the file is not used; empty when it is
    mutable Stamp seen_;             // the version values_ was read from
};

// One stored text that other writers may change too, such as a browser's localStorage item
// (another tab writes it).
class SharedTextItem {
public:
    virtual ~SharedTextItem() = default;
    // The text as stored now; false with `error` when storage cannot be read.
    virtual bool Read(std::string& text, std::string& error) = 0;
    // False with `error` when it could not be stored.
    virtual bool Write(const std::string& text, std::string& error) = 0;
    // True once after another writer changed the item; cheap, allocates nothing.
    virtual bool TakeChangedElsewhere() = 0;
    // What the messages call it.
    virtual std::string Name() const = 0;
};

// Preferences in one SharedTextItem, the same `key=value` lines as the file. Every change reads
// the item afresh first and writes it whole; a change made elsewhere is read at the next read.
// Where storage is refused they last for the run, said once (and again after it worked).
class ItemPreferenceStore : public MemoryPreferenceStore {
public:
    ItemPreferenceStore(std::unique_ptr<SharedTextItem> item, Logger log);
    void SetInt(const std::string& key, int value) override;
    int UpdateInt(const std::string& key, const std::function<int(int)>& change) override;

private:
    bool ReadItem(Values& into) const;
    void Refresh() const override;
    int Change(const std::string& key, const std::function<int(int)>& change);
    std::unique_ptr<SharedTextItem> item_;
    mutable bool warned_ = false;
};

// A SharedTextItem held in memory and shared by its handles, each standing for one tab: a write
// through one handle is seen as a change by the others (as the browser's storage event does).
class MemoryTextItem {
public:
    std::unique_ptr<SharedTextItem> Handle(std::string name = "memory item");
    std::string text;

private:
    class Tab;
    std::vector<Tab*> tabs_;
};

// Parses one stored line; false for anything that is not `key=integer` in range, a key of visible
// characters and a value of an optional sign and digits only.
bool ParsePreferenceLine(std::string_view line, std::string& key, int& value);

}  // namespace zen
