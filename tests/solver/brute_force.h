#pragma once
// A second, deliberately plain search to check the solver against, written from the move rules
// alone: every board reachable from a start, pipe order kept, as text; then the distance of
// each to the nearest win, walking the moves backwards from the won boards.
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brute {

// A board as text: per pipe five characters ('.' empty, 'a'.. colours, bottom first) and then
// '*' when finished or '-' when not.
struct Board {
    std::string cells;
    int pipes = 0;
    int need = 0;
};

inline int Height(const std::string& b, int p) {
    int n = 0;
    while (n < 5 && b[6 * p + n] != '.') ++n;
    return n;
}

inline bool Won(const std::string& b, int pipes, int need) {
    int f = 0;
    for (int p = 0; p < pipes; ++p) f += b[6 * p + 5] == '*';
    return f >= need;
}

inline std::vector<std::string> Successors(const std::string& b, int pipes) {
    std::vector<std::string> out;
    for (int from = 0; from < pipes; ++from) {
        int h = Height(b, from);
        if (h == 0 || b[6 * from + 5] == '*') continue;  // nothing to lift, or a finished pipe
        char ball = b[6 * from + h - 1];
        for (int to = 0; to < pipes; ++to) {
            if (to == from || b[6 * to + 5] == '*') continue;
            int g = Height(b, to);
            if (g == 5 || (g > 0 && b[6 * to + g - 1] != ball)) continue;
            std::string next = b;
            next[6 * from + h - 1] = '.';
            next[6 * to + g] = ball;
            if (g == 4 && next.substr(6 * to, 5) == std::string(5, ball)) next[6 * to + 5] = '*';
            out.push_back(std::move(next));
        }
    }
    return out;
}

// Every board reachable from one start, with its distance to the nearest win.
class Reachable {
public:
    explicit Reachable(const Board& start) : pipes_(start.pipes), need_(start.need) {
        std::vector<std::vector<int>> before;  // boards one move before each board
        std::deque<int> queue;
        auto add = [&](const std::string& b) {
            auto [it, fresh] = id_.emplace(b, static_cast<int>(boards_.size()));
            if (fresh) {
                boards_.push_back(b);
                before.emplace_back();
                queue.push_back(it->second);
            }
            return it->second;
        };
        add(start.cells);
        while (!queue.empty()) {
            int at = queue.front();
            queue.pop_front();
            if (Won(boards_[at], pipes_, need_)) continue;  // a line ends at its win
            for (auto& next : Successors(boards_[at], pipes_)) {
                int to = add(next);
                before[to].push_back(at);
            }
        }
        toWin_.assign(boards_.size(), -1);
        for (size_t i = 0; i < boards_.size(); ++i)
            if (Won(boards_[i], pipes_, need_)) {
                toWin_[i] = 0;
                queue.push_back(static_cast<int>(i));
            }
        while (!queue.empty()) {
            int at = queue.front();
            queue.pop_front();
            for (int prev : before[at])
                if (toWin_[prev] < 0) {
                    toWin_[prev] = toWin_[at] + 1;
                    queue.push_back(prev);
                }
        }
    }

    // Length of a shortest winning line from a board reachable from the start, or nothing when
    // it cannot be won.
    std::optional<int> ShortestWin(const std::string& board) const {
        auto it = id_.find(board);
        if (it == id_.end()) throw std::logic_error("board not reachable from the start");
        int d = toWin_[it->second];
        return d < 0 ? std::nullopt : std::optional<int>(d);
    }
    size_t Size() const { return boards_.size(); }

private:
    int pipes_, need_;
    std::unordered_map<std::string, int> id_;
    std::vector<std::string> boards_;
    std::vector<int> toWin_;
};

inline std::optional<int> ShortestWin(const Board& b) { return Reachable(b).ShortestWin(b.cells); }

}  // namespace brute
