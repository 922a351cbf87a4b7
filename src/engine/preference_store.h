#pragma once
// Integer preferences that survive restarts. Reads of a missing key give 0.
#include <cstddef>
#include <functional>
#include <istream>
#include <map>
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
    void Log(const std::string& line) const {
        if (log_) log_(line);
    }
    // Reads `key=value` lines (a later duplicate wins; a leading byte-order mark is skipped); each
    // damaged line is skipped with one log line naming `source`.
    void ReadLines(std::istream& in, const std::string& source);
    // Every value as `key=value` lines, sorted by key.
    std::string Lines() const;
    std::map<std::string, int, std::less<>> values_;  // transparent: looked up by string_view
    Logger log_;
};

// One `key=value` a line. Each write replaces the file atomically (temporary file, then rename),
// so a crash mid-write leaves the old or the new file, never a torn one. Damaged lines are skipped
// with one log line each; every good key is kept. A file that is there but cannot be read, or is
// read-only, is left alone: the game plays on with what it could read and saves nothing, and
// says so at start and at every write. A symlinked file is written through to its target.
class FilePreferenceStore : public MemoryPreferenceStore {
public:
    static constexpr size_t kMaxFileBytes = 1 << 20;  // a handful of keys; anything bigger is not ours
    FilePreferenceStore(std::string path, Logger log);
    void SetInt(const std::string& key, int value) override;
    const std::string& Path() const { return path_; }
    // False when the file was left alone (unreadable, read-only, not a file, too big).
    bool Saving() const { return leftAlone_.empty(); }

    // The default location: $XDG_CONFIG_HOME/zentrel/prefs.txt, else ~/.config/zentrel/prefs.txt.
    static std::string DefaultPath();

private:
    void Load();
    bool Save();
    std::string path_;
    std::string target_;     // the file written: the end of the link chain when path_ is a link
    std::string leftAlone_;  // why the file is not written; empty when it is
};

// Parses one stored line; false for anything that is not `key=integer` in range.
bool ParsePreferenceLine(const std::string& line, std::string& key, int& value);

}  // namespace zen
