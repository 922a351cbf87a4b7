#pragma once
// zentrel-sim: the real game on the headless backend, driven by commands on standard input.
#include <iosfwd>

namespace zentrel {

// Returns the process exit code: 0, or 2 for bad input (one message on `err` naming the line).
int RunSim(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace zentrel
