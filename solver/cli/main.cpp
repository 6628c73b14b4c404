/*
 * Runs the solver command on the process's arguments and standard streams.
 */
#include <cstdio>

#include "SolveCli.h"

int main(int argc, char** argv) { return RunSolveCli(argc, argv, stdout, stderr); }
