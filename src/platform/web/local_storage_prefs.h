#pragma once
// Preferences in the browser's localStorage: one item holding the same `key=value` lines as the
// desktop file. Every change reads the item afresh and stores it whole (setItem is atomic, so a
// closed tab never leaves half a store), and the `storage` event tells a tab that another tab
// stored, so it reads the item again at its next read. Damaged lines are skipped with one log
// line each. Where storage is refused (private modes, blocked site data) the preferences last
// until the page closes, said once.
#include <functional>
#include <string>

#include "engine/preference_store.h"

namespace zen {

class LocalStoragePreferenceStore : public ItemPreferenceStore {
public:
    using MemoryPreferenceStore::Logger;
    explicit LocalStoragePreferenceStore(Logger log, std::string item = "zentrel.prefs");
    const std::string& Item() const { return item_; }

private:
    std::string item_;
};

}  // namespace zen
