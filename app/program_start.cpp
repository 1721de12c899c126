/*
 * Copies the arguments into strings of their own, without argv[0].
 */
#include "app/program_start.h"

std::vector<std::string> StartProgram(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}
