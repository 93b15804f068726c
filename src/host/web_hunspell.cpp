// Hunspell's C interface over the Hunspell of the page (web/english.js): the
// machine's English checker asks it as it asks Hunspell on the desktop. The
// dictionary files are read from the module's own file system, where the
// page put them, and handed to the page's Hunspell.
#include <hunspell/hunspell.h>

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

struct Hunhandle {
  int id;
};

namespace {

EM_JS(int, web_hunspell_create, (const char* aff, const char* dic), {
  const english = Module.web && Module.web.english;
  if (!english) return 0;
  try {
    return english.create(FS.readFile(UTF8ToString(aff)), FS.readFile(UTF8ToString(dic)));
  } catch (e) {
    return 0;
  }
});
EM_JS(void, web_hunspell_destroy, (int id), { Module.web.english.destroy(id); });
EM_JS(int, web_hunspell_spell, (int id, const char* word), {
  return Module.web.english.spell(id, UTF8ToString(word)) ? 1 : 0;
});
// The suggestions one after the other, each ended by a zero byte, in a
// block the caller frees; its first four bytes hold the count.
EM_JS(char*, web_hunspell_suggest, (int id, const char* word), {
  const list = Module.web.english.suggest(id, UTF8ToString(word));
  let size = 4;
  for (const s of list) size += lengthBytesUTF8(s) + 1;
  const block = _malloc(size);
  if (!block) return 0;
  HEAP32[block >> 2] = list.length;
  let at = block + 4;
  for (const s of list) {
    const n = lengthBytesUTF8(s) + 1;
    stringToUTF8(s, at, n);
    at += n;
  }
  return block;
});

}  // namespace

extern "C" {

Hunhandle* Hunspell_create(const char* affpath, const char* dpath) {
  const int id = web_hunspell_create(affpath, dpath);
  if (id <= 0) return nullptr;
  return new (std::nothrow) Hunhandle{id};
}

void Hunspell_destroy(Hunhandle* h) {
  if (!h) return;
  web_hunspell_destroy(h->id);
  delete h;
}

int Hunspell_spell(Hunhandle* h, const char* word) { return h ? web_hunspell_spell(h->id, word) : 0; }

int Hunspell_suggest(Hunhandle* h, char*** slst, const char* word) {
  *slst = nullptr;
  if (!h) return 0;
  char* block = web_hunspell_suggest(h->id, word);
  if (!block) return 0;
  int32_t n;
  std::memcpy(&n, block, sizeof n);
  // The list points into the block and keeps the block's address after its
  // last entry, so Hunspell_free_list releases both.
  char** list = static_cast<char**>(std::malloc(sizeof(char*) * (size_t(n) + 1)));
  if (!list) {
    std::free(block);
    return 0;
  }
  char* at = block + 4;
  for (int i = 0; i < n; ++i) {
    list[i] = at;
    at += std::strlen(at) + 1;
  }
  list[n] = block;
  *slst = list;
  return n;
}

void Hunspell_free_list(Hunhandle*, char*** slst, int n) {
  if (!slst || !*slst) return;
  std::free((*slst)[n]);
  std::free(*slst);
  *slst = nullptr;
}

}  // extern "C"
