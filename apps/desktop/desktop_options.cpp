#include "desktop/desktop_options.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/common/script_runner.h"

namespace zentrel {

const char* const kDesktopUsage =
    "usage: zentrel [--script FILE] [--screenshot FILE.png] [--seed N] [--draws a,b,...] [--prefs FILE]\n"
    "               [--pref KEY=VALUE]... [--scene NAME] [--screen WxH] [--resources DIR] [--cache DIR] [--fast]\n";

bool ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") { o.help = true; return true; }
        if (a == "--fast") { o.fast = true; continue; }
        static const char* const kValued[] = {"--script", "--screenshot", "--seed", "--draws", "--prefs", "--pref",
                                              "--scene",  "--screen",     "--resources", "--cache"};
        bool known = false;
        for (auto* k : kValued) known = known || a == k;
        if (!known) {
            error = a.rfind("--", 0) == 0 ? "unknown option " + a : "unexpected argument '" + a + "'";
            return false;
        }
        if (i + 1 >= argc) { error = "option " + a + " needs a value"; return false; }
        std::string v = argv[++i];
        if (a == "--script") {
            o.script = v;
        } else if (a == "--screenshot") {
            o.screenshot = v;
        } else if (a == "--seed") {
            char* end = nullptr;
            errno = 0;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end || errno || v[0] == '-') { error = "--seed '" + v + "' is not a whole number >= 0"; return false; }
            o.seed = s;
        } else if (a == "--draws") {
            std::vector<int> d;
            std::stringstream ss(v);
            for (std::string t; std::getline(ss, t, ',');) {
                long n = 0;
                if (!zen::ParseLong(t, n)) { error = "--draws: '" + t + "' is not a whole number"; return false; }
                d.push_back(static_cast<int>(n));
            }
            o.draws = d;
        } else if (a == "--prefs") {
            o.prefsFile = v;
        } else if (a == "--pref") {
            auto eq = v.find('=');
            long n = 0;
            if (eq == std::string::npos || eq == 0 || !zen::ParseLong(v.substr(eq + 1), n)) {
                error = "--pref '" + v + "' is not KEY=INTEGER";
                return false;
            }
            o.prefs.emplace_back(v.substr(0, eq), static_cast<int>(n));
        } else if (a == "--scene") {
            o.scene = v;
        } else if (a == "--screen") {
            auto x = v.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !zen::ParseLong(v.substr(0, x), w) || !zen::ParseLong(v.substr(x + 1), h) || w <= 0 ||
                h <= 0 || w > 16384 || h > 16384) {
                error = "--screen '" + v + "' is not WIDTHxHEIGHT";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--resources") {
            o.resources = v;
        } else {
            o.cache = v;
        }
    }
    return true;
}

}  // namespace zentrel
