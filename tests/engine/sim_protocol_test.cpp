// zentrel-sim's protocol: valid JSON dumps, and one clear error with exit code 2 for bad input.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/sim_harness.h"

namespace fs = std::filesystem;

TEST(SimProtocol, DumpIsValidJsonWithTheDocumentedKeys) {
    auto r = RunSimScript({"--pref", "snd=1"}, "frame 2\ndump\nwait 0.5\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u);
    auto& d = r.dumps[0];
    for (const char* k : {"frame", "time", "scene", "buildIndex", "prefs", "log", "sounds", "animations", "delayed", "objects", "board"})
        EXPECT_TRUE(d.Has(k)) << k;
    EXPECT_EQ(d["frame"].Int(), 2);
    EXPECT_EQ(d["scene"].s, "MainMenu");
    EXPECT_EQ(d["buildIndex"].Int(), 0);
    EXPECT_EQ(d["prefs"]["snd"].Int(), 1);
    // The two frames before the first dump add 2/60 to the half second waited, at the default step
    // of 1/60; the small allowance absorbs rounding.
    EXPECT_GE(r.dumps[1]["time"].n, 0.5 + 2 / 60.0 - 1e-6);
    for (auto& o : d["objects"].a)
        for (const char* k : {"name", "tag", "active", "parent", "pos", "scale"}) EXPECT_TRUE(o.Has(k)) << k;
}

TEST(SimProtocol, BadInputNamesTheLineAndExitsWithTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {{}, "frame\njump 3\n", "line 2: unknown command 'jump'"},
        {{}, "frame x\n", "line 1: frame count 'x'"},
        {{}, "wait\n", "line 1: 'wait' takes 1 argument"},
        {{}, "dt 0\n", "line 1: dt '0'"},
        {{}, "tap 99\n", "line 1: there is no active pipe_99"},
        {{}, "tapxy 10\n", "line 1: 'tapxy' takes 2 arguments"},
        {{}, "press Nothing_Here\n", "line 1: there is no active object named 'Nothing_Here'"},
        {{}, "load Nowhere\n", "line 1: there is no scene named 'Nowhere'"},
        {{}, "call Nobody.Method\n", "line 1: no live Nobody"},
        {{}, "advert rewarded\n", "line 1: advert rewarded: the game has not asked to show an advert"},
        {{}, "advert error\n", "line 1: advert error needs a message"},
        {{"--bogus", "1"}, "", "unknown option --bogus"},
        {{"--seed"}, "", "option --seed needs a value"},
        {{"--seed", "-4"}, "", "--seed '-4'"},
        {{"--dt", "fast"}, "", "--dt 'fast'"},
        {{"--screen", "1080by1920"}, "", "--screen '1080by1920'"},
        {{"--pref", "snd"}, "", "--pref 'snd' is not KEY=INTEGER"},
        {{"--draws", "1,x"}, "", "--draws: 'x'"},
        {{"--scene", "Elsewhere"}, "", "there is no scene named 'Elsewhere'"},
    };
    for (auto& c : cases) {
        auto r = RunSimScript(c.args, c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << "got: " << r.err;
        // The program's name must open the error output, so nothing may be printed ahead of the
        // message.
        EXPECT_EQ(r.err.find("zentrel-sim: "), 0u) << r.err;
    }
}

// What could not finish in reasonable time, or would change meaning on conversion, is refused
// before anything runs: one message naming the line, exit 2.
TEST(SimProtocol, CommandsBeyondTheirLimitsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* script;
        const char* says;
    };
    // Several rows sit just past a limit, such as 1000001 frames or 3601 seconds. A wait of 101 is
    // allowed by itself, but at a dt of 0.0001 it needs 1010000 frames, so the two have to be
    // judged together. 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits.
    const Case cases[] = {
        {{}, "frame 99999999999\n", "line 1: frame count '99999999999' is not a whole number from 0 to 1000000"},
        {{}, "frame 1000001\n", "line 1: frame count '1000001'"},
        {{}, "wait 1e30\n", "line 1: wait '1e30' is not a number of seconds from 0 to 3600"},
        {{}, "frame 1\nwait 3601\n", "line 2: wait '3601'"},
        {{}, "dt 1e-45\nwait 1\n", "line 1: dt '1e-45' is not a number of seconds from 0.0001 to 10"},
        {{}, "dt 1e39\n", "line 1: dt '1e39'"},  // finite as a double, infinite as the float it becomes
        {{}, "dt 0.0001\nwait 101\n", "line 2: wait '101' needs more than 1000000 frames"},
        {{}, "tapxy 1e39 5\n", "line 1: tapxy needs two pixel numbers"},
        {{}, "tap 4294967296\n", "line 1: pipe '4294967296' is not a pipe index"},  // would wrap to pipe 0
        {{"--dt", "1e39"}, "", "--dt '1e39'"},
        {{"--pref", "Mode=4294967297"}, "", "--pref 'Mode=4294967297' is not KEY=INTEGER"},
        {{"--draws", "4294967296"}, "", "--draws: '4294967296'"},
    };
    for (auto& c : cases) {
        // The label falls back to the first argument when the script is empty, so a row needs a
        // script or at least one argument.
        SCOPED_TRACE(c.script[0] ? c.script : c.args[0].c_str());
        auto r = RunSimScript(c.args, c.script);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << "got: " << r.err;
        // Counting newlines proves that a single message was printed. The count depends on whether
        // the row has arguments, so a row with valid options and a bad script would not fit here.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.args.empty() ? 1 : 3) << r.err;  // an option's error adds the usage
    }
}

namespace {

// Strict UTF-8 (what a JSON reader must be given): no stray bytes, overlong forms or surrogates.
bool IsUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence, and 0 marks a byte that cannot start
        // one: continuation bytes, 0xC0 and 0xC1, which could only begin overlong forms, and
        // anything above 0xF4, which would pass U+10FFFF.
        size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        // Also keeps the reads of the following bytes inside the string when the last sequence is
        // cut short.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        auto c = static_cast<unsigned char>(n > 1 ? s[i + 1] : 0);
        // Four lead bytes allow only part of the usual range for the second byte. Below the bound
        // after 0xE0 and 0xF0 the form is overlong, above it after 0xED lies a surrogate, and
        // above it after 0xF4 the value passes U+10FFFF. For example, ED A0 80 would be U+D800 and
        // is refused.
        if ((b == 0xE0 && c < 0xA0) || (b == 0xED && c > 0x9F) || (b == 0xF0 && c < 0x90) || (b == 0xF4 && c > 0x8F)) return false;
        i += n;
    }
    return true;
}

std::string Logged(const testjson::Value& dump) {
    std::string all;
    for (auto& l : dump["log"].a) all += l.s + "\n";
    return all;
}

}  // namespace

// A preference file from outside: a byte-order mark is fine, junk after a number is not, keys
// that are not UTF-8 still make valid JSON, and a device is not read at all.
TEST(SimProtocol, PreferenceFilesAreParsedStrictlyAndDumpedAsValidJson) {
    struct Case {
        const char* what;
        std::string content;  // written to the file; empty: `path` as it is
        std::string path;
        std::vector<std::pair<std::string, int>> prefs;  // what the dump must show
        const char* logs;                                // a log line must contain this; null: none
    };
    // The row with a NUL passes its length, 23, because a string built from the bare literal would
    // end at the NUL. In the third row each byte that is not UTF-8 comes back as the character of
    // the same number, so FF becomes C3 BF, while the valid C3 A9 stays as it is. Expected pairs
    // are listed in sorted order to match the sort below.
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFMaster_r=5\nMode=1\n", "", {{"Master_r", 5}, {"Mode", 1}}, nullptr},
        {"NUL and junk after the number", std::string("Master_r=7\0junk\nMode=1\n", 23), "", {{"Mode", 1}}, "skipped damaged line 1"},
        {"bytes that are not UTF-8", "K\xff\xfe=1\nCl\xc3\xa9=2\n", "", {{"Cl\xc3\xa9", 2}, {"K\xc3\xbf\xc3\xbe", 1}}, nullptr},
        {"a device that never ends", "", "/dev/urandom", {}, "/dev/urandom is not a regular file"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = c.path;
        // The process id keeps test runs going on at the same time from sharing a file.
        fs::path file = fs::temp_directory_path() / ("zentrel-parse-" + std::to_string(::getpid()) + ".txt");
        if (path.empty()) {
            // The temporary stream closes at the end of this statement, so the content is on file
            // before the simulator starts.
            std::ofstream(file, std::ios::binary) << c.content;
            path = file.string();
        }
        auto r = RunSimScript({"--prefs", path}, "frame 1\ndump\n");
        // Removes the test's own file and not `path`, which may name the device; when no file was
        // written this does nothing.
        fs::remove(file);
        // Damaged or refused preferences are reported in the log and do not fail the run.
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 1u);
        EXPECT_TRUE(IsUtf8(r.out));
        std::vector<std::pair<std::string, int>> prefs;
        for (auto& [k, v] : r.dumps[0]["prefs"].o) prefs.emplace_back(k, v.Int());
        // Makes the comparison independent of the order in which the dump lists the keys.
        std::sort(prefs.begin(), prefs.end());
        EXPECT_EQ(prefs, c.prefs);
        std::string log = Logged(r.dumps[0]);
        if (c.logs) {
            EXPECT_NE(log.find(c.logs), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("preferences"), std::string::npos) << log;
        }
    }
}

TEST(SimProtocol, CommentsAndBlankLinesAreIgnored) {
    // The third line holds only spaces and must count as blank; the dump at the end shows that the
    // commands after the skipped lines still run.
    auto r = RunSimScript({}, "# a comment\n\n   \nframe 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.dumps.size(), 1u);
}
