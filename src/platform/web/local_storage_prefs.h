#pragma once
// Preferences in the browser's localStorage: one item holding the same `key=value` lines as the
// desktop file, replaced whole on every write (setItem is atomic, so a closed tab never leaves
// half a store). Damaged lines are skipped with one log line each. Where storage is refused
// (private modes, blocked site data) the preferences last until the page closes, said once.
#include <functional>
#include <string>

#include "engine/preference_store.h"

namespace zen {

class LocalStoragePreferenceStore : public MemoryPreferenceStore {
public:
    using MemoryPreferenceStore::Logger;
    explicit LocalStoragePreferenceStore(Logger log, std::string item = "zentrel.prefs");
    void SetInt(const std::string& key, int value) override;
    const std::string& Item() const { return item_; }

private:
    void Load();
    void Save();
    std::string item_;
    bool warned_ = false;
};

}  // namespace zen
