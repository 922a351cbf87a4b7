/*
 * Runs the simulator on the standard streams; its result is the exit code.
 */
#include <iostream>

#include "sim/sim_driver.h"

int main(int argc, char** argv) { return zentrel::RunSim(argc, argv, std::cin, std::cout, std::cerr); }
