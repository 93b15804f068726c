// speller-check's Checker in a module of its own (speller-check-web.js), as
// the checker page and each of its workers run one: opened with the
// engine's word list built from its word table, the personal dictionary and
// Hunspell, and asked through the functions of src/tools/
// speller-check-web.cpp. Positions are UTF-16 units of the text given.
import { kEnglishBase, loadScript, putDictionary } from './english.js';
import { kPersdict, writeRecords } from './files.js';

// PERSDICT's stored record as a file of the module, where the editor's
// drive C: keeps it (the record's path is under the stored folder /idb).
export const kPersdictPath = `/idb/${kPersdict}`;

// setup: {english: {hunspell, aff, dic} or null, table: the word table's
// bytes, persdict: PERSDICT's stored record or null}.
export async function startChecker(setup) {
  await loadScript('speller-check-web.js');
  let mod = null;
  await globalThis.createSpellerCheck({
    web: { english: setup.english ? setup.english.hunspell : null },
    preRun: [
      (module) => {
        mod = module;
        writeRecords(module.FS, '/idb/c', []);
        if (setup.persdict) writeRecords(module.FS, '/idb/c', [{ ...setup.persdict, path: 'PERSDICT' }]);
        if (setup.english) putDictionary(module.FS, setup.english);
      },
    ],
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  });
  const withText = (text, f) => {
    const n = mod.lengthBytesUTF8(text) + 1;
    const p = mod._malloc(n);
    try {
      mod.stringToUTF8(text, p, n);
      return f(p);
    } finally {
      mod._free(p);
    }
  };
  const answer = () => mod.UTF8ToString(mod._CheckAnswer());
  const english = setup.english ? kEnglishBase : 'off';
  const open = () => {
    const ok = withText(kPersdictPath, (p) => withText(english, (e) => mod._CheckOpen(p, e)));
    const note = answer();
    if (!ok) throw new Error(note || 'the checker did not open');
    if (note) console.warn(note);
  };

  const t0 = performance.now();
  const table = new Uint8Array(setup.table);
  const p = mod._malloc(table.length);
  mod.HEAPU8.set(table, p);
  const built = mod._CheckBuildWords(p, table.length);
  mod._free(p);
  if (!built) throw new Error(`the engine's word table: ${answer()}`);
  const wordsBuiltMs = performance.now() - t0;
  open();

  return {
    FS: mod.FS,
    wordsBuiltMs,
    // The stops of a text: [[from, to, kind], ...].
    check: (text) => JSON.parse(mod.UTF8ToString(withText(text, (t) => mod._CheckText(t)))),
    // The suggestions for the stop [from, to): [[from, to, replacement], ...].
    suggest: (text, from, to, most) =>
      JSON.parse(mod.UTF8ToString(withText(text, (t) => mod._CheckSuggest(t, from, to, most)))),
    // Stores a word; '' when it is written, else the reason.
    addWord: (word) => (withText(word, (w) => mod._CheckAddWord(w)) ? '' : answer() || 'not stored'),
    // PERSDICT as stored elsewhere since: the checker opens afresh with it.
    reopen: (persdict) => {
      writeRecords(mod.FS, '/idb/c', [{ ...persdict, path: 'PERSDICT' }]);
      open();
    },
  };
}
