#include "spell/dictionary_loader.h"

#include <array>
#include <string>

#include "display/data_file.h"
#include "platform/dos.h"
#include "spell/dict_tree.h"
#include "spell/dictionary.h"

namespace speller {

namespace {

bool LoadFailed(Dos& dos, int handle) {
  dos.StdErr(std::string("\n font file, ") + kDictionaryFileName + ", loading fail.\n");
  // The program ends next; the handle is given back all the same, so that a
  // machine that lives on (tests, hosts) keeps its handles.
  dos.Close(handle);
  return false;
}

}  // namespace

bool LoadDictionary(Dos& dos, Dictionary& d, const char* programPath) {
  const int handle = OpenDataFile(dos, kDictionaryFileName, programPath);
  if (handle < 0) {
    dos.StdErr(std::string("\n cannot find ") + kDictionaryFileName + "\n");
    return false;
  }
  std::array<uint8_t, kDictIndexBytes> index{};
  if (dos.Read(handle, index) != kDictIndexBytes) return LoadFailed(dos, handle);
  DecodeDictIndex(index.data(), d);
  // A short tree is accepted, down to nothing: the rest stays zero.
  d.trie.fill(0);
  if (dos.Read(handle, d.trie) < 0) return LoadFailed(dos, handle);
  dos.Close(handle);
  BuildChildTable(d);
  return true;
}

}  // namespace speller
