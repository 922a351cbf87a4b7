// zentrel-sim's protocol: valid JSON dumps, and one clear error with exit code 2 for bad input.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/sim_harness.h"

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
    EXPECT_GE(r.dumps[1]["time"].n, 0.5 + 2 / 60.0 - 1e-6);
    for (auto& o : d["objects"].a)
        for (const char* k : {"name", "tag", "active", "parent", "pos", "scale"}) EXPECT_TRUE(o.Has(k)) << k;
}

TEST(SimProtocol, BadInputNamesTheLineAndExitsWithTwo) {
    struct Case { std::vector<std::string> args; const char* script; const char* says; };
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
        EXPECT_EQ(r.err.find("zentrel-sim: "), 0u) << r.err;
    }
}

// What could not finish in reasonable time, or would change meaning on conversion, is refused
// before anything runs: one message naming the line, exit 2.
TEST(SimProtocol, CommandsBeyondTheirLimitsAreRefused) {
    struct Case { std::vector<std::string> args; const char* script; const char* says; };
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
        SCOPED_TRACE(c.script[0] ? c.script : c.args[0].c_str());
        auto r = RunSimScript(c.args, c.script);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << "got: " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.args.empty() ? 1 : 3) << r.err;  // an option's error adds the usage
    }
}

TEST(SimProtocol, CommentsAndBlankLinesAreIgnored) {
    auto r = RunSimScript({}, "# a comment\n\n   \nframe 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.dumps.size(), 1u);
}
