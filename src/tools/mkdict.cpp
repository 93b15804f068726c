// mkdict: builds a dictionary file from a word list, one TIS-620 word per
// line (CR LF or LF). With --fill, the list is taken as ordered most
// frequent first and the longest run from its top that fits is stored.
// Words that cannot be stored are reported on standard error, never stored
// wrongly. Exit status 0 on success, 1 when nothing could be written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "spell/dict_builder.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: mkdict [--fill] WORDLIST OUTPUT\n");
  return 1;
}

bool ReadWords(const char* path, std::vector<std::string>& words) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    words.push_back(line);
  }
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  speller::BuildOptions options;
  std::vector<const char*> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fill") {
      options.fill = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage();
    } else {
      paths.push_back(argv[i]);
    }
  }
  if (paths.size() != 2) return Usage();

  std::vector<std::string> words;
  if (!ReadWords(paths[0], words)) {
    std::fprintf(stderr, "mkdict: cannot read %s\n", paths[0]);
    return 1;
  }
  const speller::BuildResult built = speller::BuildDictionary(words, options);
  int notFitting = 0;
  for (const auto& w : built.leftOut) {
    if (w.problem == speller::WordProblem::kDoesNotFit) {
      ++notFitting;  // summed up below, not listed one by one
      continue;
    }
    std::fprintf(stderr, "mkdict: %s:%d: \"%s\" left out: %s\n", paths[0], w.line, w.word.c_str(),
                 speller::WordProblemText(w.problem));
  }
  if (!built.ok) {
    std::fprintf(stderr, "mkdict: %s: %s\n", paths[0], built.error.c_str());
    return 1;
  }
  const std::vector<uint8_t> file = speller::DictionaryFileBytes(built);
  std::ofstream out(paths[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "mkdict: cannot write %s\n", paths[1]);
    return 1;
  }
  std::printf("mkdict: %s: %d words stored, tree of %zu bytes", paths[1], built.stored,
              built.tree.size());
  if (built.duplicates) std::printf(", %d repeated words", built.duplicates);
  if (notFitting) std::printf(", %d words from line %d on did not fit", notFitting,
                              [&] {
                                for (const auto& w : built.leftOut)
                                  if (w.problem == speller::WordProblem::kDoesNotFit) return w.line;
                                return 0;
                              }());
  std::printf("\n");
  return 0;
}
