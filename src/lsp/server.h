// speller-lsp: the language server on speller-check's checker, over two
// file descriptors (standard input and output). One thread reads and
// answers messages and checks changed lines; the suggestions have a thread
// of their own (suggestions.h), and a large document is checked on several.
//
// The life of a session: initialize (the position encoding, the settings,
// the workspace folders), initialized (the settings asked of the client),
// the documents opened, changed and closed with their diagnostics pushed
// after each change, code actions and commands, shutdown, exit.
#pragma once
#include <cstdio>
#include <span>
#include <string>

namespace speller::lsp {

inline constexpr char kServerName[] = "speller-lsp";

// Serves until `exit` or the end of the input; the exit status: 0 after
// shutdown, 1 without it. args: the command line after the program's name
// (--stdio is taken and ignored; --help, --version).
int RunLanguageServer(std::span<const std::string> args, int in, int out, std::FILE* err);

}  // namespace speller::lsp
