#include "platform/web/local_storage_prefs.h"

#include <emscripten.h>
#include <cstdlib>
#include <sstream>

// clang-format off
// The stored text, or null with *error set to a malloc'd reason when storage cannot be read.
EM_JS(char*, zentrel_storage_get, (const char* item, char** error), {
    function give(text) {
        var size = lengthBytesUTF8(text) + 1;
        var ptr = _malloc(size);
        stringToUTF8(text, ptr, size);
        return ptr;
    }
    try {
        var text = window.localStorage.getItem(UTF8ToString(item));
        return give(text === null ? "" : text);
    } catch (e) {
        HEAP32[error >> 2] = give(String(e && e.name ? e.name + ": " + e.message : e));
        return 0;
    }
});

// 0 when stored; else a malloc'd reason (quota, storage refused).
EM_JS(char*, zentrel_storage_set, (const char* item, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
        return 0;
    } catch (e) {
        var why = String(e && e.name ? e.name + ": " + e.message : e);
        var size = lengthBytesUTF8(why) + 1;
        var ptr = _malloc(size);
        stringToUTF8(why, ptr, size);
        return ptr;
    }
});
// clang-format on

namespace zen {

namespace {

std::string Take(char* p) {
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

}  // namespace

LocalStoragePreferenceStore::LocalStoragePreferenceStore(Logger log, std::string item) : item_(std::move(item)) {
    log_ = std::move(log);
    Load();
}

void LocalStoragePreferenceStore::Load() {
    char* error = nullptr;
    char* raw = zentrel_storage_get(item_.c_str(), &error);
    if (!raw) {
        warned_ = true;
        Log("preferences: localStorage cannot be read (" + Take(error) + "); they last until the page closes");
        return;
    }
    std::istringstream in(Take(raw));
    ReadLines(in, "localStorage " + item_);
}

void LocalStoragePreferenceStore::SetInt(const std::string& key, int value) {
    MemoryPreferenceStore::SetInt(key, value);
    Save();
}

void LocalStoragePreferenceStore::Save() {
    std::string why = Take(zentrel_storage_set(item_.c_str(), Lines().c_str()));
    if (why.empty()) {
        warned_ = false;  // storage works again: a later failure is news
        return;
    }
    if (!warned_) Log("preferences: cannot store in localStorage (" + why + "); they last until the page closes");
    warned_ = true;
}

}  // namespace zen
