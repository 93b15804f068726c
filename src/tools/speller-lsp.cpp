// speller-lsp: the Thai spelling checker as a language server, over
// standard input and output (see man/speller-lsp.1).
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "lsp/server.h"

int main(int argc, char** argv) {
  // A client that goes away is an end of the session, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // Buffers of a megabyte or more (a large document's text as it came, the
  // JSON of its diagnostics) are mapped and given back when freed: glibc's
  // own threshold climbs after the first such buffer and then keeps each
  // later one in the heap, which held a large document's server at the
  // peak of its biggest message.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return speller::lsp::RunLanguageServer(args, 0, 1, stderr);
}
