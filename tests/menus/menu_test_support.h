#pragma once
// Small readers over zentrel-sim dumps for the menu tests.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/sim_harness.h"

namespace menutest {

// "SOURCE:EVENT" for every sound event of a dump, in order.
inline std::vector<std::string> Sounds(const testjson::Value& dump) {
    std::vector<std::string> out;
    for (auto& s : dump["sounds"].a) out.push_back(s["source"].s + ":" + s["event"].s);
    return out;
}

inline std::vector<std::string> Logs(const testjson::Value& dump) {
    std::vector<std::string> out;
    for (auto& l : dump["log"].a) out.push_back(l.s);
    return out;
}

inline const testjson::Value& Obj(const testjson::Value& dump, const std::string& name) {
    auto* o = FindObject(dump, name);
    if (!o) throw std::out_of_range("no object " + name + " in scene " + dump["scene"].s);
    return *o;
}

inline bool ImageOn(const testjson::Value& dump, const std::string& name) { return Obj(dump, name)["image"]["enabled"].b; }

inline int CountNamed(const testjson::Value& dump, const std::string& name) {
    int n = 0;
    for (auto& o : dump["objects"].a) n += o["name"].s == name;
    return n;
}

inline int Pref(const testjson::Value& dump, const std::string& key) { return dump["prefs"].Has(key) ? dump["prefs"][key].Int() : 0; }

// A fresh cache folder per test, so the share file of one run never answers for another.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zentrel-menus-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
};

// Sim options with a private cache folder.
inline std::vector<std::string> With(const TempDir& cache, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--cache", cache.str()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace menutest
