// English words for the pages: Hunspell itself, built for the browser (npm's
// hunspell-asm), with the en_US dictionary of npm's dictionary-en. The pages'
// modules ask it through Hunspell's own C functions, so a word is right or
// wrong in the page exactly as Hunspell says on the desktop.

// Loads a classic script (a module's factory, which it defines as a
// global): as a <script> in a page; in a worker of the page, its text run in
// the worker's global scope.
export async function loadScript(url) {
  if (typeof document === 'undefined') {
    const r = await fetch(url);
    if (!r.ok) throw new Error(`cannot load ${url}`);
    (0, eval)(await r.text());
    return;
  }
  await new Promise((resolve, reject) => {
    const s = document.createElement('script');
    s.src = url;
    s.onload = resolve;
    s.onerror = () => reject(new Error(`cannot load ${url}`));
    document.head.appendChild(s);
  });
}

export async function fetchBytes(url) {
  const r = await fetch(url);
  if (!r.ok) throw new Error(`cannot load ${url}`);
  return new Uint8Array(await r.arrayBuffer());
}

// Hunspell and the dictionary's two files: {hunspell, aff, dic}, or null
// (with the reason on the console) when they cannot be loaded.
export function loadEnglishAndDictionary() {
  return Promise.all([loadEnglish(), fetchBytes('en_US.aff'), fetchBytes('en_US.dic')])
    .then(([hunspell, aff, dic]) => ({ hunspell, aff, dic }))
    .catch((e) => {
      console.warn(e);
      return null;
    });
}

// Where the dictionary lies in a module's file system, for the machine's
// English checker (a base path without .aff and .dic).
export const kEnglishBase = '/english/en_US';

// Puts the dictionary into a module's file system (from its preRun).
export function putDictionary(FS, english) {
  FS.mkdir('/english');
  FS.writeFile(`${kEnglishBase}.aff`, english.aff);
  FS.writeFile(`${kEnglishBase}.dic`, english.dic);
}

// Hunspell's module: {create(aff, dic) -> id (0: failed), destroy(id),
// spell(id, word) -> bool, suggest(id, word) -> [string]}, words in UTF-8.
export async function loadEnglish() {
  await loadScript('hunspell.js');
  // hunspell.js defines its module's factory as the global Module.
  const factory = globalThis.Module;
  // (The module is a thenable of the old kind, which a promise would follow
  // for ever: it is handed on wrapped.)
  const { hm } = await new Promise((resolve, reject) => {
    const m = factory({
      onRuntimeInitialized: () => resolve({ hm: m }),
      onAbort: reject,
      print: () => {},
      printErr: () => {},
    });
  });
  const handles = new Map();
  let next = 1;
  const withString = (text, f) => {
    const p = hm.allocateUTF8(text);
    try {
      return f(p);
    } finally {
      hm._free(p);
    }
  };
  return {
    create(aff, dic) {
      const id = next++;
      const affPath = `/en${id}.aff`, dicPath = `/en${id}.dic`;
      hm.FS.writeFile(affPath, aff);
      hm.FS.writeFile(dicPath, dic);
      const h = withString(affPath, (a) => withString(dicPath, (d) => hm._Hunspell_create(a, d)));
      hm.FS.unlink(affPath);
      hm.FS.unlink(dicPath);
      if (!h) return 0;
      handles.set(id, h);
      return id;
    },
    destroy(id) {
      const h = handles.get(id);
      if (h) hm._Hunspell_destroy(h);
      handles.delete(id);
    },
    spell(id, word) {
      const h = handles.get(id);
      return !!h && withString(word, (w) => hm._Hunspell_spell(h, w)) !== 0;
    },
    suggest(id, word) {
      const h = handles.get(id);
      if (!h) return [];
      const listPtr = hm._malloc(4);
      try {
        const n = withString(word, (w) => hm._Hunspell_suggest(h, listPtr, w));
        const list = hm.getValue(listPtr, '*');
        const out = [];
        for (let i = 0; i < n; ++i) out.push(hm.UTF8ToString(hm.getValue(list + 4 * i, '*')));
        if (n > 0) hm._Hunspell_free_list(h, listPtr, n);
        return out;
      } finally {
        hm._free(listPtr);
      }
    },
  };
}
