/* The part of Hunspell's C interface the machine's English checker uses,
 * for the browser build: there Hunspell itself runs in the page (npm's
 * hunspell-asm, web/english.js) and web_hunspell.cpp reaches it. The
 * declarations are those of Hunspell's own hunspell.h. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Hunhandle Hunhandle;

/* NULL when the page has no English checker or it cannot read the files. */
Hunhandle* Hunspell_create(const char* affpath, const char* dpath);
void Hunspell_destroy(Hunhandle* pHunspell);
/* Non-zero for a correct word (UTF-8). */
int Hunspell_spell(Hunhandle* pHunspell, const char* word);
/* The suggestions for a word in a list *slst of n strings, freed by
 * Hunspell_free_list. */
int Hunspell_suggest(Hunhandle* pHunspell, char*** slst, const char* word);
void Hunspell_free_list(Hunhandle* pHunspell, char*** slst, int n);

#ifdef __cplusplus
}
#endif
