// The pages' stored folder: a folder of the module's file system kept in the
// browser's IndexedDB, read in before the program starts and written back
// whenever what it holds has changed.

// Mounts the stored folder at `path` of the module's FS and reads it in;
// call from preRun (the module starts when the read is done).
export function mountStored(mod, path) {
  const FS = mod.FS;
  FS.mkdir(path);
  FS.mount(FS.filesystems.IDBFS, {}, path);
  mod.addRunDependency('stored folder');
  FS.syncfs(true, (err) => {
    if (err) console.warn('the stored folder could not be read:', err);
    mod.removeRunDependency('stored folder');
  });
}

// The files under a folder, as [{path, name, size, mtime}], sorted by path.
export function listFiles(FS, folder) {
  const out = [];
  const walk = (dir) => {
    let names;
    try {
      names = FS.readdir(dir);
    } catch (e) {
      return;
    }
    for (const name of names) {
      if (name === '.' || name === '..') continue;
      const path = `${dir}/${name}`;
      const st = FS.stat(path);
      if (FS.isDir(st.mode)) walk(path);
      else if (FS.isFile(st.mode)) out.push({ path, name, size: st.size, mtime: +st.mtime });
    }
  };
  walk(folder);
  return out.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
}

// Keeps the stored folder in step: store() writes it back when a file has
// changed since the last time (one write at a time; a change made during a
// write is stored after it). onStored(files) hears the new list.
export function storedFolder(FS, path, onStored) {
  let stored = '';
  let writing = null;
  let again = false;
  const fingerprint = (files) => files.map((f) => `${f.path}\u0000${f.size}\u0000${f.mtime}`).join('\n');
  const store = () => {
    if (writing) {
      again = true;
      return writing;
    }
    const files = listFiles(FS, path);
    const now = fingerprint(files);
    if (now === stored) return Promise.resolve();
    writing = new Promise((resolve) => {
      FS.syncfs(false, (err) => {
        if (err) console.warn('the stored folder could not be written:', err);
        else stored = now;
        writing = null;
        onStored(files);
        resolve();
        if (again) {
          again = false;
          store();
        }
      });
    });
    return writing;
  };
  return { store, files: () => listFiles(FS, path) };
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
