#include "spell/dictionary_loader.h"

#include <array>
#include <string>

#include "shell/program.h"

namespace speller {

namespace {

// The second place: the program's drive and directory with the file's own
// base name and extension.
std::string BesideProgram(const char* programPath) {
  PathParts parts = SplitPath(programPath ? programPath : "");
  const std::string name = kDictionaryFileName;
  const size_t dot = name.find('.');
  parts.name = name.substr(0, dot);
  parts.ext = dot == std::string::npos ? "" : name.substr(dot);
  return MergePath(parts);
}

int LoadFailed(Dos& dos, int handle) {
  dos.StdErr(std::string("\n font file, ") + kDictionaryFileName + ", loading fail.\n");
  // The program ends next; the handle is given back all the same, so that a
  // machine that lives on (tests, hosts) keeps its handles.
  dos.Close(handle);
  return 0;
}

}  // namespace

int LoadDictionary(Program& p, const char* programPath) {
  Dos& dos = p.machine.dos();
  int handle = dos.Open(kDictionaryFileName, Dos::Access::Read);
  if (handle < 0) handle = dos.Open(BesideProgram(programPath), Dos::Access::Read);
  if (handle < 0) {
    dos.StdErr(std::string("\n cannot find ") + kDictionaryFileName + "\n");
    return 0;
  }
  std::array<uint8_t, kDictIndexBytes> index{};
  if (dos.Read(handle, index) != kDictIndexBytes) return LoadFailed(dos, handle);
  Dictionary& d = p.dictionary;
  DecodeDictIndex(index.data(), d);
  // A short tree is accepted, down to nothing: the rest stays zero.
  d.trie.fill(0);
  if (dos.Read(handle, d.trie) < 0) return LoadFailed(dos, handle);
  dos.Close(handle);
  return 1;
}

}  // namespace speller
