#include "platform/web/local_storage_prefs.h"

#include <emscripten.h>
#include <cstdlib>
#include <memory>
#include <utility>

// clang-format off
// The stored text as UTF-8 bytes and their count (the text may hold a NUL: it is read by length),
// or null with *error set to a malloc'd reason when storage cannot be read.
EM_JS(char*, zentrel_storage_get, (const char* item, int* length, char** error), {
    function give(text, lengthAt) {
        var size = lengthBytesUTF8(text);
        var ptr = _malloc(size + 1);
        stringToUTF8(text, ptr, size + 1);
        if (lengthAt) HEAP32[lengthAt >> 2] = size;
        return ptr;
    }
    try {
        var text = window.localStorage.getItem(UTF8ToString(item));
        return give(text === null ? "" : text, length);
    } catch (e) {
        HEAP32[error >> 2] = give(String(e && e.name ? e.name + ": " + e.message : e), 0);
        return 0;
    }
});

// 0 when stored; else a malloc'd reason (quota, storage refused).
EM_JS(char*, zentrel_storage_set, (const char* item, const char* text, int length), {
    try {
        var bytes = HEAPU8.subarray(text, text + length);
        window.localStorage.setItem(UTF8ToString(item), new TextDecoder().decode(bytes));
        return 0;
    } catch (e) {
        var why = String(e && e.name ? e.name + ": " + e.message : e);
        var size = lengthBytesUTF8(why) + 1;
        var ptr = _malloc(size);
        stringToUTF8(why, ptr, size);
        return ptr;
    }
});

// Sets *flag to 1 whenever another tab stores the item (or clears the whole storage), until
// zentrel_storage_unfollow(flag).
EM_JS(void, zentrel_storage_follow, (const char* item, int* flag), {
    var name = UTF8ToString(item);
    var listener = function(e) {
        if (e.key === name || e.key === null) HEAP32[flag >> 2] = 1;
    };
    Module.zentrelStorageListeners = Module.zentrelStorageListeners || {};
    Module.zentrelStorageListeners[flag] = listener;
    window.addEventListener('storage', listener);
});

EM_JS(void, zentrel_storage_unfollow, (int* flag), {
    var listeners = Module.zentrelStorageListeners || {};
    if (listeners[flag]) window.removeEventListener('storage', listeners[flag]);
    delete listeners[flag];
});
// clang-format on

namespace zen {

namespace {

std::string Take(char* p, size_t n) {
    std::string s(p ? p : "", p ? n : 0);
    std::free(p);
    return s;
}

std::string TakeText(char* p) { return Take(p, p ? std::char_traits<char>::length(p) : 0); }

class LocalStorageItem : public SharedTextItem {
public:
    explicit LocalStorageItem(std::string item) : item_(std::move(item)), changed_(std::make_unique<int>(0)) {
        zentrel_storage_follow(item_.c_str(), changed_.get());
    }
    ~LocalStorageItem() override { zentrel_storage_unfollow(changed_.get()); }
    bool Read(std::string& text, std::string& error) override {
        int length = 0;
        char* why = nullptr;
        char* raw = zentrel_storage_get(item_.c_str(), &length, &why);
        if (!raw) {
            error = TakeText(why);
            return false;
        }
        text = Take(raw, static_cast<size_t>(length));
        return true;
    }
    bool Write(const std::string& text, std::string& error) override {
        error = TakeText(zentrel_storage_set(item_.c_str(), text.data(), static_cast<int>(text.size())));
        return error.empty();
    }
    bool TakeChangedElsewhere() override { return std::exchange(*changed_, 0) != 0; }
    std::string Name() const override { return "localStorage " + item_; }

private:
    std::string item_;
    std::unique_ptr<int> changed_;  // the listener writes here
};

}  // namespace

LocalStoragePreferenceStore::LocalStoragePreferenceStore(Logger log, std::string item)
    : ItemPreferenceStore(std::make_unique<LocalStorageItem>(item), std::move(log)),
      item_(std::move(item)) {}

}  // namespace zen
