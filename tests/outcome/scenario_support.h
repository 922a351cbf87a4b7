#pragma once
// Reading zentrel-sim dumps of a level, and deals that are one or three moves from a win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sim_harness.h"

namespace outcome_test {

using testjson::Value;

// Style 0 (pipes 3 and 4 start empty). Pipe 0 holds four reds under a green, pipe 1 four greens
// under a red (ball 9, "Red_9"); every other filled pipe is complete from the start. Solved by:
// green 0 -> 3, red 1 -> 0, green 3 -> 1.
inline std::string NearWinDeal(int colours) {
    std::string d = "0,0,0,0,0,1,1,1,1,1,0";
    for (int c = 2; c < colours; ++c)
        for (int k = 0; k < 5; ++k) d += "," + std::to_string(c);
    return d;
}
inline const char* SceneFor(int colours) { return colours == 4 ? "EasyMode" : colours == 5 ? "NormalMode" : "HardMode"; }

inline std::vector<std::string> LevelArgs(int mode, int colours, const std::string& draws = {}) {
    std::vector<std::string> a{"--scene", SceneFor(colours),
                               "--pref",  "tut=1",
                               "--pref",  "snd=1",
                               "--pref",  "Mode=" + std::to_string(mode),
                               "--pref",  "GameDif=" + std::to_string(colours)};
    if (!draws.empty()) a.insert(a.end(), {"--draws", draws});
    return a;
}

// Taps that lift the top ball of `from` and move it onto `to`, then let the move finish.
inline std::string Move(int from, int to) { return "tap " + std::to_string(from) + "\nwait 0.5\ntap " + std::to_string(to) + "\nwait 1\n"; }

inline const Value& Board(const Value& d) { return d["board"]; }

inline std::vector<bool> Colliders(const Value& d) {
    std::vector<bool> on;
    for (auto& p : Board(d)["pipes"].a) on.push_back(p["collider"].b);
    return on;
}

inline std::vector<std::string> Names(const Value& list) {
    std::vector<std::string> out;
    for (auto& v : list.a) out.push_back(v.IsNull() ? "" : v.s);
    return out;
}

inline std::vector<float> Xyz(const Value& v) {
    return {static_cast<float>(v[0].n), static_cast<float>(v[1].n), static_cast<float>(v[2].n)};
}
inline std::vector<float> PosOf(const Value& d, const std::string& object) {
    auto* o = FindObject(d, object);
    if (!o) ADD_FAILURE() << "no object " << object;
    return o ? Xyz((*o)["pos"]) : std::vector<float>{};
}
// Anchor index 6p (hover point) or 6p + s + 1 (slot s) of pipe p, from the dump.
inline std::vector<float> AnchorPos(const Value& d, int p, int child) {
    return Xyz(Board(d)["pipes"][static_cast<size_t>(p)]["anchors"][static_cast<size_t>(child)]);
}

inline bool Logged(const Value& d, const std::string& line) {
    for (auto& l : d["log"].a)
        if (l.s == line) return true;
    return false;
}
inline int LoggedStartingWith(const Value& d, const std::string& prefix) {
    int n = 0;
    for (auto& l : d["log"].a) n += l.s.rfind(prefix, 0) == 0;
    return n;
}
inline int Played(const Value& d, const std::string& object, const std::string& state) {
    int n = 0;
    for (auto& a : d["animations"].a) n += a["object"].s == object && a["state"].s == state;
    return n;
}
inline int Scheduled(const Value& d, const std::string& method, double in) {
    int n = 0;
    for (auto& c : d["delayed"].a) n += c["method"].s == method && std::abs(c["in"].n - in) < 1e-4;
    return n;
}
inline bool SoundPlayed(const Value& d, const std::string& source) {
    for (auto& s : d["sounds"].a)
        if (s["source"].s == source && s["event"].s == "play") return true;
    return false;
}
inline int Pref(const Value& d, const std::string& key) { return d["prefs"].Has(key) ? d["prefs"][key].Int() : 0; }

}  // namespace outcome_test
