#pragma once
// Integer preferences that survive restarts. Reads of a missing key give 0.
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zen {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // Every stored key and value, sorted by key (for the dump).
    virtual std::vector<std::pair<std::string, int>> All() const = 0;
};

class MemoryPreferenceStore : public PreferenceStore {
public:
    int GetInt(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    std::vector<std::pair<std::string, int>> All() const override;

protected:
    using Logger = std::function<void(const std::string&)>;
    // Reads `key=value` lines (a later duplicate wins); each damaged line is skipped with one log
    // line naming `source`.
    void ReadLines(std::istream& in, const std::string& source, const Logger& log);
    // Every value as `key=value` lines, sorted by key.
    std::string Lines() const;
    std::map<std::string, int> values_;
};

// One `key=value` a line. Each write replaces the file atomically (temporary file, then rename),
// so a crash mid-write leaves the old or the new file, never a torn one. Damaged lines are skipped
// with one log line each; every good key is kept.
class FilePreferenceStore : public MemoryPreferenceStore {
public:
    using MemoryPreferenceStore::Logger;
    FilePreferenceStore(std::string path, Logger log);
    void SetInt(const std::string& key, int value) override;
    const std::string& Path() const { return path_; }

    // The default location: $XDG_CONFIG_HOME/zentrel/prefs.txt, else ~/.config/zentrel/prefs.txt.
    static std::string DefaultPath();

private:
    void Load();
    bool Save();
    std::string path_;
    Logger log_;
};

// Parses one stored line; false for anything that is not `key=integer` in range.
bool ParsePreferenceLine(const std::string& line, std::string& key, int& value);

}  // namespace zen
