// speller-check: the Thai spelling checker of the editor's F5 pass, as a
// command-line filter (see man/speller-check.1).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "check/speller_check.h"

int main(int argc, char** argv) {
  // A standard descriptor left closed would go to the first file opened:
  // Hunspell's dictionary read as the text, the report written into
  // PERSDICT. Each closed one is held by /dev/null, read only, so that
  // nothing else takes it and a write to it fails as it would have.
  bool inputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    if (fd == 0) inputClosed = true;
    const int held = open("/dev/null", O_RDONLY);
    if (held != fd) {
      if (held >= 0) close(held);
      return 2;
    }
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  return speller::RunSpellerCheck(args, inputClosed ? -1 : 0, stdout, stderr);
}
