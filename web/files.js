// The pages' stored folder: a folder of a module's file system (/idb, with
// drive C: as /idb/c) kept in the browser's IndexedDB, one record a file.
// Both pages use it: the checker page reads and writes C:'s PERSDICT, the
// personal dictionary the editor keeps there. A page stores only the files
// it has changed or removed itself, so what another page stored meanwhile
// stays as it was.

const kDatabase = 'tarnvalesk';
const kFiles = 'files';

// PERSDICT's record: both pages append words to it.
export const kPersdict = 'c/PERSDICT';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

// The database, or null when the browser keeps none (the folder then lasts
// as long as the page).
export async function openDatabase() {
  if (!window.indexedDB) return null;
  try {
    const open = indexedDB.open(kDatabase, 1);
    open.onupgradeneeded = () => open.result.createObjectStore(kFiles, { keyPath: 'path' });
    return await request(open);
  } catch (e) {
    console.warn('no stored folder:', e);
    return null;
  }
}

// Every stored file: [{path, data, mtime}], path relative to the folder.
export async function readRecords(db, path) {
  if (!db) return [];
  const store = db.transaction(kFiles).objectStore(kFiles);
  if (path !== undefined) {
    const r = await request(store.get(path));
    return r ? [r] : [];
  }
  return request(store.getAll());
}

function mkdirs(FS, dir) {
  let at = '';
  for (const part of dir.split('/').filter(Boolean)) {
    at += `/${part}`;
    try {
      FS.mkdir(at);
    } catch (e) {
      // already there
    }
  }
}

// Writes records into the module's file system under root, keeping their
// times.
export function writeRecords(FS, root, records) {
  mkdirs(FS, root);
  for (const r of records) {
    const file = `${root}/${r.path}`;
    mkdirs(FS, file.slice(0, file.lastIndexOf('/')));
    FS.writeFile(file, r.data);
    FS.utime(file, r.mtime, r.mtime);
  }
}

// The files under a folder, as [{path (relative), name, size, mtime}].
export function listFiles(FS, root) {
  const out = [];
  const walk = (dir, rel) => {
    let names;
    try {
      names = FS.readdir(dir);
    } catch (e) {
      return;
    }
    for (const name of names) {
      if (name === '.' || name === '..') continue;
      const st = FS.stat(`${dir}/${name}`);
      const path = rel ? `${rel}/${name}` : name;
      if (FS.isDir(st.mode)) walk(`${dir}/${name}`, path);
      else if (FS.isFile(st.mode)) out.push({ path, name, size: st.size, mtime: st.mtime.getTime() });
    }
  };
  walk(root, '');
  return out.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
}

const asLatin1 = (bytes) => {
  let s = '';
  for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return s;
};

// A word list (words between white space, as PERSDICT is read) two pages
// appended to, each to its own copy: the stored one with the words of
// `mine` it lacks appended, one a line, with the list's own line ends.
export function mergeWords(stored, mine) {
  const words = (text) => text.split(/[ \t\n\r\v\f]+/).filter(Boolean);
  const storedText = asLatin1(stored);
  const have = new Set(words(storedText));
  const extra = [...new Set(words(asLatin1(mine)))].filter((w) => !have.has(w));
  if (!extra.length) return stored;
  const end = /[^\r]\n/.test(storedText) ? '\n' : '\r\n';
  const text = storedText + (/[ \t\n\r\v\f]$/.test(storedText) || !storedText ? '' : end) + extra.map((w) => w + end).join('');
  return Uint8Array.from(text, (c) => c.charCodeAt(0));
}

// Keeps the stored folder in step with root: store() writes the files whose
// size or time changed since the last store (or since `records` were read)
// and removes the records of files that are gone; one store at a time (a
// change made during one is stored after it). PERSDICT, which another page
// may have stored words in meanwhile, is stored with those words kept (and
// is given them in root too). onStored(files) hears the list of files after
// each store that changed something.
export function storedFolder(FS, db, root, records, onStored) {
  const key = (f) => `${f.size}/${f.mtime}`;
  const recordKey = (r) => `${r.data.length}/${r.mtime}`;
  let known = new Map(records.map((r) => [r.path, recordKey(r)]));
  let writing = null;
  let again = false;
  const store = async () => {
    let files = listFiles(FS, root);
    const changed = files.filter((f) => known.get(f.path) !== key(f));
    const listed = new Set(files.map((f) => f.path));
    const gone = [...known.keys()].filter((p) => !listed.has(p));
    if (!changed.length && !gone.length) return;
    if (db) {
      const t = db.transaction(kFiles, 'readwrite');
      const s = t.objectStore(kFiles);
      for (const f of changed) {
        const file = `${root}/${f.path}`;
        if (f.path !== kPersdict) {
          s.put({ path: f.path, data: FS.readFile(file), mtime: f.mtime });
          continue;
        }
        s.get(f.path).onsuccess = (e) => {
          const stored = e.target.result;
          let data = FS.readFile(file);
          if (stored && recordKey(stored) !== known.get(f.path)) {
            const merged = mergeWords(stored.data, data);
            if (merged !== data) {
              FS.writeFile(file, merged);
              data = merged;
            }
          }
          s.put({ path: f.path, data, mtime: FS.stat(file).mtime.getTime() });
        };
      }
      for (const p of gone) s.delete(p);
      await new Promise((resolve, reject) => {
        t.oncomplete = resolve;
        t.onerror = () => reject(t.error);
        t.onabort = () => reject(t.error);
      });
      files = listFiles(FS, root);
    }
    known = new Map(files.map((f) => [f.path, key(f)]));
    onStored(files);
  };
  const run = () => {
    if (writing) {
      again = true;
      return writing;
    }
    writing = store()
      .catch((e) => console.warn('the stored folder could not be written:', e))
      .finally(() => {
        writing = null;
        if (again) {
          again = false;
          run();
        }
      });
    return writing;
  };
  return { store: run, files: () => listFiles(FS, root) };
}

// Offers bytes as a download under a name.
export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
