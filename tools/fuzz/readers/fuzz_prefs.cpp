// Stored preferences (the desktop file's and the page item's text): any bytes give the good lines
// and one message per damaged line, and what is written back reads back the same.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/preference_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zen::MemoryTextItem storage;
    storage.text.assign(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> log;
    zen::ItemPreferenceStore store(storage.Handle(), [&](const std::string& l) { log.push_back(l); });
    auto read = store.All();
    for (const std::string& l : log)
        if (l.find('\n') != std::string::npos || l.find('\0') != std::string::npos) __builtin_trap();  // one clean line each
    store.SetInt("zentrel.fuzz", 1);
    zen::ItemPreferenceStore again(storage.Handle(), nullptr);
    auto reread = again.All();
    std::map<std::string, int> expected(read.begin(), read.end());
    expected["zentrel.fuzz"] = 1;
    if (std::vector<std::pair<std::string, int>>(expected.begin(), expected.end()) != reread) __builtin_trap();
    return 0;
}
