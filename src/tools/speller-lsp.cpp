// speller-lsp: the Thai spelling checker as a language server, over
// standard input and output (see man/speller-lsp.1).
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "lsp/server.h"

int main(int argc, char** argv) {
  // A client that goes away is an end of the session, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return speller::lsp::RunLanguageServer(args, 0, 1, stderr);
}
