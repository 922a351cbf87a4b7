// A whole session through the real scenes: main menu, mode, difficulty, a level played to a win by
// taps, the next level, home.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "menus/menu_test_support.h"

using namespace menutest;

namespace {

using Grid = std::vector<std::vector<std::string>>;  // balls by pipe, bottom first
using Move = std::pair<int, int>;

// Null slots are skipped, so a pipe's length is its ball count and back() is its top ball; Solve
// relies on both. An empty pipe still gets an entry, which keeps each index equal to the pipe
// number used in a "tap" command.
Grid ReadGrid(const testjson::Value& board) {
    Grid g;
    for (auto& pipe : board["grid"].a) {
        g.emplace_back();
        for (auto& slot : pipe.a)
            if (!slot.IsNull()) g.back().push_back(slot.s);
    }
    return g;
}

// The size test also rules out an empty pipe, for which all_of alone would return true. Four equal
// balls are not complete either: it takes five.
bool Complete(const std::vector<std::string>& p) {
    return p.size() == 5 && std::all_of(p.begin(), p.end(), [&](const std::string& b) { return b == p[0]; });
}

// Depth-first search over legal moves: onto an empty pipe, or onto a ball of the same colour with
// room. Finished pipes are closed (their colliders are off).
bool Solve(Grid& g, size_t colours, std::vector<Move>& path, std::set<std::string>& seen) {
    // Each finished pipe adds 1. When the count reaches the number of colours, g is left in its
    // solved state and path holds the moves that led there, in playing order.
    size_t done = 0;
    for (auto& p : g) done += Complete(p);
    if (done == colours) return true;
    // The pipes are sorted so that boards differing only in pipe order share one key: pipes "A,B"
    // and "C", in either order, both give "A,B,|C,|". Without this the search would repeat itself
    // for every rearrangement.
    std::vector<std::string> key;
    for (auto& p : g) {
        std::string s;
        for (auto& b : p) s += b + ",";
        key.push_back(s);
    }
    std::sort(key.begin(), key.end());
    std::string k;
    for (auto& s : key) k += s + "|";
    // The insert marks a board as visited on the way in, so one that leads nowhere is not searched
    // again, and moves that undo each other cannot loop. The length test bounds the recursion
    // depth.
    if (!seen.insert(k).second || path.size() > 200) return false;
    for (size_t a = 0; a < g.size(); ++a) {
        if (g[a].empty() || Complete(g[a])) continue;
        bool uniform = std::all_of(g[a].begin(), g[a].end(), [&](const std::string& b) { return b == g[a][0]; });
        for (size_t b = 0; b < g.size(); ++b) {
            if (a == b || g[b].size() >= 5) continue;
            if (!g[b].empty() && g[b].back() != g[a].back()) continue;
            if (g[b].empty() && uniform) continue;  // pointless: the same pipe again, elsewhere
            // The move is made on the shared grid and recorded before recursing. On failure the
            // three steps below take it back, so the next target starts from the same board; on
            // success nothing is undone.
            g[b].push_back(g[a].back());
            g[a].pop_back();
            path.emplace_back(static_cast<int>(a), static_cast<int>(b));
            if (Solve(g, colours, path, seen)) return true;
            path.pop_back();
            g[a].push_back(g[b].back());
            g[b].pop_back();
        }
    }
    return false;
}

// Both runs of the test begin with this text, so dumps 0 to 2 show the same moments in each of
// them.
const char* kToTheLevel =
    "frame 1\ndump\n"
    "press Play_Btn\nwait 1.1\ndump\n"
    "press Regular_Btn\npress Easy_Btn\nwait 1.1\nframe 2\ndump\n";

}  // namespace

// A script is handed over whole, so the taps cannot be chosen while the game runs. The first run
// only reveals the deal; the second replays the same opening and appends the solution.
TEST(Session, MenusToAWonLevelThenTheNextLevelThenHome) {
    TempDir cache;
    auto args = With(cache, {"--seed", "7"});
    auto first = RunSimScript(args, kToTheLevel);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(first.dumps.size(), 3u);
    EXPECT_EQ(first.dumps[0]["scene"].s, "MainMenu");
    EXPECT_TRUE(ImageOn(first.dumps[0], "SoundOn_Img"));
    EXPECT_EQ(first.dumps[1]["scene"].s, "ModeMenu");
    auto& level = first.dumps[2];
    ASSERT_EQ(level["scene"].s, "EasyMode");
    EXPECT_EQ(Pref(level, "Mode"), 1);
    EXPECT_EQ(Pref(level, "GameDif"), 4);
    EXPECT_EQ(Obj(level, "Tutorials")["group"]["alpha"].n, 1) << "first run: the tutorial covers the first level";
    for (auto& p : level["board"]["pipes"].a) EXPECT_FALSE(p["collider"].b);

    // The deal is the same on the second run (same seed, same inputs): solve it, then play it.
    Grid grid = ReadGrid(level["board"]);
    std::vector<Move> moves;
    std::set<std::string> seen;
    ASSERT_TRUE(Solve(grid, 4, moves, seen)) << "no solution found for the dealt level";

    std::string script = kToTheLevel;
    // The pipes' colliders are off while the tutorial is up, as checked above, so it is dismissed
    // before the first tap.
    script += "press Tutorial_Btn\nframe 1\ndump\n";
    // A move (0, 3) becomes "tap 0", 25 frames, "tap 3", 50 frames: one tap for the source pipe
    // and one for the target.
    for (auto [from, to] : moves) script += "tap " + std::to_string(from) + "\nframe 25\ntap " + std::to_string(to) + "\nframe 50\n";
    script += "dump\nwait 3\ndump\n";                   // the win panel, 1.5 s after the last move
    script += "press Panel_Next_Btn\nframe 2\ndump\n";  // the next level
    script += "press Home_Btn\nwait 1.1\nframe 1\ndump\n";
    auto run = RunSimScript(args, script);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 8u);
    // The board is read afresh because Solve has rearranged grid. If the two deals differed, the
    // taps would not fit the board being played.
    EXPECT_EQ(ReadGrid(run.dumps[2]["board"]), ReadGrid(level["board"]));

    auto& dismissed = run.dumps[3];
    EXPECT_EQ(Pref(dismissed, "tut"), 1);
    EXPECT_EQ(Obj(dismissed, "Tutorials")["group"]["alpha"].n, 0);

    auto& solved = run.dumps[4];
    EXPECT_EQ(solved["board"]["FinishedPipeList"].size(), 4u);

    auto& won = run.dumps[5];
    EXPECT_EQ(Pref(won, "Beginner_r"), 1) << "the win counts for regular mode with 4 colours";
    EXPECT_EQ(Obj(won, "BlueMenuPanel")["group"]["alpha"].n, 1);
    EXPECT_EQ(Obj(won, "Level_no_txt")["text"].s, "1") << "the number of the level just won";

    auto& next = run.dumps[6];
    EXPECT_EQ(next["scene"].s, "EasyMode");
    EXPECT_EQ(Obj(next, "Level_no_txt_mini")["text"].s, "2") << "the next level";
    EXPECT_EQ(Obj(next, "Tutorials")["group"]["alpha"].n, 0) << "dismissed once, gone for good";
    EXPECT_NE(ReadGrid(next["board"]), ReadGrid(level["board"])) << "a fresh deal";

    auto& home = run.dumps[7];
    EXPECT_EQ(home["scene"].s, "MainMenu");
    EXPECT_EQ(CountNamed(home, "Music"), 1);
    EXPECT_TRUE(Obj(home, "Music")["sound"]["playing"].b) << "the music ran on through the whole session";
}
