#pragma once
// zentrel: the game in a window. Returns the process exit code: 0; 1 when the game cannot run
// here (no resources, no GL context); 2 for a bad command line or script.
namespace zentrel {

int RunDesktop(int argc, const char* const* argv);

}  // namespace zentrel
