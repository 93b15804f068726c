// speller-check: the Thai spelling checker of the editor's F5 pass, as a
// command-line filter (see man/speller-check.1).
#include <cstdio>
#include <string>
#include <vector>

#include "check/speller_check.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return speller::RunSpellerCheck(args, 0, stdout, stderr);
}
