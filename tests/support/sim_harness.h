#pragma once
// Runs zentrel-sim in-process: options and a script in, exit code, dumps and errors out.
#include <sstream>
#include <string>
#include <vector>

#include "sim/sim_driver.h"
#include "support/json.h"

struct SimRun {
    int code = 0;
    std::vector<testjson::Value> dumps;
    std::string out, err;  // as written
};

inline SimRun RunSimScript(std::vector<std::string> args, const std::string& script) {
    std::vector<const char*> argv{"zentrel-sim", "--resources", ZENTREL_RESOURCES};
    for (auto& a : args) argv.push_back(a.c_str());
    std::istringstream in(script);
    std::ostringstream out, err;
    SimRun r;
    r.code = zentrel::RunSim(static_cast<int>(argv.size()), argv.data(), in, out, err);
    r.out = out.str();
    r.err = err.str();
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);)
        if (!l.empty()) r.dumps.push_back(testjson::Parse(l));
    return r;
}

// The dump entry of the object named `name`, or nullptr.
inline const testjson::Value* FindObject(const testjson::Value& dump, const std::string& name) {
    for (auto& o : dump["objects"].a)
        if (o["name"].s == name) return &o;
    return nullptr;
}
