/*
 * Process entry of the desktop program; RunDesktop's result is the exit code.
 */
#include "desktop/desktop_app.h"

int main(int argc, char** argv) { return zentrel::RunDesktop(argc, argv); }
