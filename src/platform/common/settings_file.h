#pragma once
// Settings from resources/settings.txt (`name=value` a line, # comments); the environment variable
// ZENTREL_<NAME> (upper case) overrides a value, so builds and tests need no code change.
#include <map>
#include <string>

#include "engine/services.h"

namespace zen {

class SettingsFile : public Settings {
public:
    explicit SettingsFile(const std::string& path);
    std::string Get(const std::string& name) const override;
    bool Loaded() const { return loaded_; }

private:
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
};

}  // namespace zen
