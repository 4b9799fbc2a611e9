/*
 * Hands the command line to runCommandLine and returns its exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  return trevalon::runCommandLine(argc, argv);
}
