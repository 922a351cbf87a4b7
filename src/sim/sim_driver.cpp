/*
 * Turns the command line into application options, starts the application on the headless front
 * end and feeds it standard input one line at a time. Option errors, a failed start, a failed
 * command and the two draw exceptions all end the run with code 2 and a message on the error
 * stream. Without a preference file on the command line, the run gets a temporary one, which has
 * to outlive the application.
 */
#include "sim/sim_driver.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/app.h"
#include "platform/common/launch_options.h"
#include "platform/common/script_runner.h"
#include "platform/headless/headless_services.h"

namespace zentrel {

namespace {

struct Options : zen::LaunchOptions {
    float dt = 1.f / 60.f;
};

const char* kUsage =
    "usage: zentrel-sim [--seed N] [--draws a,b,...] [--prefs FILE] [--pref KEY=VALUE]... [--scene NAME]\n"
    "                   [--dt SECONDS] [--screen WxH] [--cache DIR] [--resources DIR] [--lang fa|en] [--link ADDRESS] < commands\n";

// Options come in name and value pairs, except for help. A false return with the error "help" is a
// request for the usage text, which the caller turns into exit code 0. The argument after an
// option is taken as its value even when it starts with "--".
bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            error = "help";
            return false;
        }
        if (a.rfind("--", 0) != 0) {
            error = "unexpected argument '" + a + "'";
            return false;
        }
        if (a != "--dt" && !zen::IsLaunchOption(a)) {
            error = "unknown option " + a;
            return false;
        }
        if (i + 1 >= argc) {
            error = "option " + a + " needs a value";
            return false;
        }
        std::string v = argv[++i];
        if (a == "--dt") {
            if (!zen::ParseDt("--dt", v, o.dt, error)) return false;
        } else if (!zen::ParseLaunchOption(a, v, o, error)) {
            return false;
        }
    }
    return true;
}

// A fresh preference file that disappears with the run.
struct TempFile {
    std::string path;
    TempFile() {
        // mkstemp creates the file and writes the unique name over the X characters in place, so
        // the path is taken from the same string afterwards.
        std::string tmpl = (std::filesystem::temp_directory_path() / "zentrel-prefs-XXXXXX").string();
        int fd = ::mkstemp(tmpl.data());
        if (fd >= 0) ::close(fd);
        path = tmpl;
    }
    ~TempFile() { std::remove(path.c_str()); }
};

}  // namespace

int RunSim(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    Options o;
    std::string error;
    if (!ParseOptions(argc, argv, o, error)) {
        if (error == "help") {
            out << kUsage;
            return 0;
        }
        err << "zentrel-sim: " << error << '\n' << kUsage;
        return 2;
    }

    // Declared outside the try block, so the application inside it is destroyed before the file is
    // removed, also when an exception ends the run.
    std::optional<TempFile> tempPrefs;
    if (o.prefsFile.empty()) {
        tempPrefs.emplace();
        o.prefsFile = tempPrefs->path;
    }
    zen::AppOptions options;
    // Assigning through the base reference copies just the shared launch options. The time step is
    // a member of the derived Options, so it is passed on separately below.
    static_cast<zen::LaunchOptions&>(options) = o;
    options.resourceRoot = o.resources.empty() ? zen::DiskResources::Locate(argc > 0 ? argv[0] : nullptr) : o.resources;
    options.cacheFolder = o.cache;
    options.scriptDt = o.dt;

    // Lives outside the try block so that the handlers can report it. It is still 0 if a draw
    // fails during startup, before a command has been read.
    int lineNo = 0;
    try {
        // The headless front end records shares and links and takes adverts from the script: the
        // dump reports them.
        zen::HeadlessFrontEnd headless;
        zen::App app(std::move(options), headless);
        if (!app.Start(error)) {
            err << "zentrel-sim: --scene: " << error << '\n';
            return 2;
        }
        // The first failing command ends the run. Blank lines count too, so the number matches the
        // input.
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            if (!app.Execute(line, out, error)) {
                err << "zentrel-sim: line " << lineNo << ": " << error << '\n';
                return 2;
            }
        }
    } catch (const zen::DrawsExhausted& e) {
        err << "zentrel-sim: line " << lineNo << ": " << e.what() << '\n';
        return 2;
    } catch (const zen::DrawOutOfRange& e) {
        err << "zentrel-sim: line " << lineNo << ": " << e.what() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace zentrel
