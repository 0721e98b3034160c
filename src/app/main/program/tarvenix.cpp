// The program's entry point.
#include "app/main/program_main.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
