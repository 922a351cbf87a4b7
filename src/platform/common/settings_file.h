#pragma once
// Settings from resources/settings.txt (`name=value` a line, # comments); the environment variable
// ZENTREL_<NAME> (upper case) overrides a value, so builds and tests need no code change.
#include <cstddef>
#include <map>
#include <string>

#include "engine/services.h"

namespace zen {

class SettingsFile : public Settings {
public:
    explicit SettingsFile(const std::string& path);
    std::string Get(const std::string& name) const override;
    bool Loaded() const { return loaded_; }
    // What is wrong with a file that is there (a folder, binary, too big, a line that is not
    // name=value), said in one line for the log; empty when nothing is.
    const std::string& Problem() const { return problem_; }
    static constexpr size_t kMaxFileBytes = 1 << 20;

private:
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
    std::string problem_;
};

}  // namespace zen
