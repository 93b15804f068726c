// The checker page: speller-check's Checker (speller-check-web.js, built
// from the same sources as speller-check) over the text of #text. Each stop
// is a <span class="stop KIND"> inside #text; a click on one lists its
// suggestions as buttons of class "suggestion"; a chosen suggestion takes
// the place of its stretch and the text is checked again.
import { kEnglishBase, loadEnglishAndDictionary, loadScript, putDictionary } from './english.js';
import { openDatabase, readRecords, writeRecords } from './files.js';
import { workOffline } from './offline-register.js';

const textBox = document.getElementById('text');
const status = document.getElementById('status');
const chosenLine = document.getElementById('chosen');
const suggestionBox = document.getElementById('suggestions');
const addButton = document.getElementById('add-word');

const kPersdict = 'c/PERSDICT';  // on the editor's drive C:, shared with it
const kMostSuggestions = 8;

// What the tests and the measurements read (web/tests, bench/web).
const watch = { checks: 0, lastCheckMs: 0, lastRenderMs: 0, ready: false };
window.tarnvalesk = { watch, check: () => check(), checkText: (t) => findStops(t) };

let mod = null;
let db = null;
let englishBase = 'off';
let stops = [];
let chosen = null;
let composing = false;
let timer = 0;

// A string into the module's memory for one call.
function withText(text, f) {
  const n = mod.lengthBytesUTF8(text) + 1;
  const p = mod._malloc(n);
  try {
    mod.stringToUTF8(text, p, n);
    return f(p);
  } finally {
    mod._free(p);
  }
}

// The stops of each line checked so far, by the line's text: a line's stops
// depend on nothing but its text and the dictionaries, so after an edit only
// the lines that changed are checked again. Emptied when a word is added.
const lineStops = new Map();
const kMostLinesKept = 100000;

function findStops(text) {
  const t0 = performance.now();
  const lines = text.split('\n');
  const fresh = [...new Set(lines.filter((l) => !lineStops.has(l)))];
  if (fresh.length) {
    if (lineStops.size + fresh.length > kMostLinesKept) lineStops.clear();
    const joined = fresh.join('\n');
    const found = JSON.parse(mod.UTF8ToString(withText(joined, (p) => mod._CheckText(p))));
    let line = 0, base = 0, own = [];
    for (const [from, to, kind] of found) {
      while (from > base + fresh[line].length) {
        lineStops.set(fresh[line++], own);
        base += fresh[line - 1].length + 1;
        own = [];
      }
      own.push({ from: from - base, to: to - base, kind });
    }
    for (; line < fresh.length; ++line, own = []) lineStops.set(fresh[line], own);
  }
  const stops = [];
  let base = 0;
  for (const l of lines) {
    for (const s of lineStops.get(l)) stops.push({ from: base + s.from, to: base + s.to, kind: s.kind });
    base += l.length + 1;
  }
  watch.lastCheckMs = performance.now() - t0;
  watch.lastCheckedLines = fresh.length;
  ++watch.checks;
  return stops;
}

function suggestionsFor(text, stop) {
  const json = mod.UTF8ToString(withText(text, (p) => mod._CheckSuggest(p, stop.from, stop.to, kMostSuggestions)));
  return JSON.parse(json).map(([from, to, replacement]) => ({ from, to, text: replacement }));
}

// The box's text: its text nodes, with a line end for each <br> and before
// each block the browser made for a new line. With a stop point (a node and
// an offset in it, as a selection gives them), the length of the text
// before that point instead.
function textOf(root, stopNode = null, stopOffset = 0) {
  let out = '';
  const walk = (node) => {
    const children = node.childNodes;
    for (let i = 0; i < children.length; ++i) {
      if (node === stopNode && i === stopOffset) return true;
      const n = children[i];
      if (n.nodeType === Node.TEXT_NODE) {
        if (n === stopNode) {
          out += n.data.slice(0, stopOffset);
          return true;
        }
        out += n.data;
      } else if (n.nodeName === 'BR') {
        out += '\n';
      } else if (n.nodeType === Node.ELEMENT_NODE) {
        const block = n.nodeName === 'DIV' || n.nodeName === 'P';
        if (block && out && !out.endsWith('\n')) out += '\n';
        if (walk(n)) return true;
      }
    }
    return node === stopNode;
  };
  walk(root);
  return out.replace(/\r\n?/g, '\n');
}

// Where the caret is, counted in the box's text; -1 when it is elsewhere.
function caretOffset() {
  const sel = window.getSelection();
  if (!sel.rangeCount || !textBox.contains(sel.focusNode)) return -1;
  return textOf(textBox, sel.focusNode, sel.focusOffset).length;
}

function placeCaret(offset) {
  const walker = document.createTreeWalker(textBox, NodeFilter.SHOW_TEXT);
  let left = offset;
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    if (left <= n.data.length) {
      window.getSelection().collapse(n, left);
      return;
    }
    left -= n.data.length;
  }
  window.getSelection().collapse(textBox, textBox.childNodes.length);
}

// Shows the text with its stops marked.
function render(text) {
  const t0 = performance.now();
  const caret = document.activeElement === textBox ? caretOffset() : -1;
  const frag = document.createDocumentFragment();
  let at = 0;
  stops.forEach((s, i) => {
    if (s.from > at) frag.appendChild(document.createTextNode(text.slice(at, s.from)));
    const span = document.createElement('span');
    span.className = `stop ${s.kind}`;
    span.dataset.index = i;
    span.title = s.kind === 'english' ? 'English word not known' : s.kind === 'slip' ? 'likely slip' : 'unknown Thai';
    span.textContent = text.slice(s.from, s.to);
    if (chosen && chosen.from === s.from && chosen.to === s.to) span.classList.add('chosen');
    frag.appendChild(span);
    at = s.to;
  });
  if (at < text.length) frag.appendChild(document.createTextNode(text.slice(at)));
  textBox.replaceChildren(frag);
  if (caret >= 0) placeCaret(caret);
  watch.lastRenderMs = performance.now() - t0;
}

function check() {
  const text = textOf(textBox);
  stops = findStops(text.toWellFormed ? text.toWellFormed() : text);
  if (chosen && !stops.some((s) => s.from === chosen.from && s.to === chosen.to)) choose(null);
  render(text);
  status.textContent = stops.length ? `${stops.length} stretch${stops.length === 1 ? '' : 'es'} to look at.` : 'Nothing found.';
}

function choose(stop, text) {
  chosen = stop;
  suggestionBox.textContent = '';
  addButton.disabled = !stop;
  for (const s of textBox.querySelectorAll('.stop.chosen')) s.classList.remove('chosen');
  if (!stop) {
    chosenLine.textContent = '';
    return;
  }
  const span = textBox.querySelector(`.stop[data-index="${stops.indexOf(stop)}"]`);
  if (span) span.classList.add('chosen');
  const word = text.slice(stop.from, stop.to);
  const list = suggestionsFor(text, stop);
  chosenLine.textContent = list.length ? `Suggestions for “${word}”:` : `No suggestions for “${word}”.`;
  for (const s of list) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'suggestion';
    b.textContent = s.text;
    b.title = `replaces “${text.slice(s.from, s.to)}”`;
    b.addEventListener('click', () => replace(s));
    suggestionBox.appendChild(b);
  }
}

function replace(s) {
  const text = textOf(textBox);
  const next = text.slice(0, s.from) + s.text + text.slice(s.to);
  choose(null);
  textBox.replaceChildren(document.createTextNode(next));
  textBox.focus();
  placeCaret(s.from + s.text.length);
  check();
}

// Stores the chosen stretch as a personal word: PERSDICT as stored now
// (the editor may have added words since this page read it), the word
// appended as the editor appends one, and the file stored again.
async function addWord() {
  if (!chosen) return;
  const word = textOf(textBox).slice(chosen.from, chosen.to);
  addButton.disabled = true;
  const [record] = await readRecords(db, kPersdict);
  const file = `/idb/${kPersdict}`;
  let mine = null;
  try {
    mine = mod.FS.stat(file).mtime.getTime();
  } catch (e) {
    // not there yet
  }
  if (record && record.mtime !== mine) {
    writeRecords(mod.FS, '/idb', [record]);
    openChecker();
    lineStops.clear();
  }
  const ok = withText(word, (p) => mod._CheckAddWord(p));
  if (!ok) {
    status.textContent = `“${word}” could not be stored: ${mod.UTF8ToString(mod._CheckAnswer())}`;
    return;
  }
  if (db) {
    const data = mod.FS.readFile(file);
    const mtime = mod.FS.stat(file).mtime.getTime();
    const t = db.transaction('files', 'readwrite');
    t.objectStore('files').put({ path: kPersdict, data, mtime });
    await new Promise((resolve) => {
      t.oncomplete = resolve;
      t.onerror = resolve;
    });
  }
  choose(null);
  lineStops.clear();
  check();
  status.textContent = `“${word}” is in the personal dictionary. ${status.textContent}`;
}

function openChecker() {
  const ok = withText(`/idb/${kPersdict}`, (p) => withText(englishBase, (e) => mod._CheckOpen(p, e)));
  const note = mod.UTF8ToString(mod._CheckAnswer());
  if (!ok) throw new Error(note || 'the checker did not open');
  if (note) console.warn(note);
}

textBox.addEventListener('compositionstart', () => { composing = true; });
textBox.addEventListener('compositionend', () => {
  composing = false;
  check();
});
textBox.addEventListener('input', () => {
  if (composing || !mod) return;
  clearTimeout(timer);
  timer = setTimeout(check, 150);
});
// Pasted text comes in plain, whatever the page it came from.
textBox.addEventListener('paste', (e) => {
  const text = e.clipboardData && e.clipboardData.getData('text/plain');
  if (text === undefined || text === null) return;
  e.preventDefault();
  document.execCommand('insertText', false, text);
});
textBox.addEventListener('click', (e) => {
  const span = e.target.closest && e.target.closest('.stop');
  if (!span || !mod) return;
  choose(stops[Number(span.dataset.index)] || null, textOf(textBox));
});
addButton.addEventListener('click', () => addWord().catch((e) => { status.textContent = e.message; }));

async function start() {
  const englishReady = loadEnglishAndDictionary();
  const scriptReady = loadScript('speller-check-web.js');
  const tableReady = fetch('engine-words.tsv').then((r) => {
    if (!r.ok) throw new Error('cannot load engine-words.tsv');
    return r.arrayBuffer();
  });
  db = await openDatabase();
  const [english, records, table] = await Promise.all([englishReady, readRecords(db, kPersdict), tableReady, scriptReady]);
  const web = { english: english ? english.hunspell : null };
  // The module as its preRun sees it: the factory's promise is kept only once
  // the runtime is up, and the editor's main has run to its first wait by then.
  await createSpellerCheck({
    web,
    preRun: [
      (module) => {
        mod = module;
        writeRecords(module.FS, '/idb/c', []);
        writeRecords(module.FS, '/idb', records);
        if (english) putDictionary(module.FS, english);
      },
    ],
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  });
  if (english) englishBase = kEnglishBase;
  else document.getElementById('no-english').hidden = false;
  const t0 = performance.now();
  const bytes = new Uint8Array(table);
  const p = mod._malloc(bytes.length);
  mod.HEAPU8.set(bytes, p);
  const built = mod._CheckBuildWords(p, bytes.length);
  mod._free(p);
  if (!built) throw new Error(`the engine's word table: ${mod.UTF8ToString(mod._CheckAnswer())}`);
  watch.wordsBuiltMs = performance.now() - t0;
  openChecker();
  watch.ready = true;
  status.textContent = 'Ready.';
  workOffline();
  if (textOf(textBox)) check();
  textBox.focus();
}

start().catch((e) => {
  status.textContent = `The checker could not start: ${e.message}`;
  console.error(e);
});
