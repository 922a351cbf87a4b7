/*
 * Turns the argument list into a DesktopOptions, stopping at the first argument it does not
 * understand. Flags without a value are dealt with first; each other option takes the argument
 * after it, and the shared launch options go on to zen::ParseLaunchOption.
 */
#include "desktop/desktop_options.h"

namespace zentrel {

const char* const kDesktopUsage =
    "usage: zentrel [--script FILE] [--screenshot FILE.png] [--seed N] [--draws a,b,...] [--prefs FILE]\n"
    "               [--pref KEY=VALUE]... [--scene NAME] [--screen WxH] [--resources DIR] [--cache DIR] [--lang fa|en] [--link ADDRESS] "
    "[--fast]\n";

bool ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            // Returns at once, so whatever stands after --help is not checked.
            o.help = true;
            return true;
        }
        if (a == "--fast") {
            o.fast = true;
            continue;
        }
        bool known = a == "--script" || a == "--screenshot" || zen::IsLaunchOption(a);
        if (!known) {
            error = a.rfind("--", 0) == 0 ? "unknown option " + a : "unexpected argument '" + a + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = "option " + a + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: `--script --fast` makes "--fast"
        // the script's path.
        std::string v = argv[++i];
        if (a == "--script") o.script = v;
        else if (a == "--screenshot") o.screenshot = v;
        else if (!zen::ParseLaunchOption(a, v, o, error)) return false;
        if (a == "--screen") o.sizeGiven = true;
    }
    return true;
}

}  // namespace zentrel
