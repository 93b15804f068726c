// The checker page: speller-check's Checker (speller-check-web.js, built
// from the same sources as speller-check) over the text of #text. Each stop
// is a <span class="stop KIND"> inside #text; a click on one lists its
// suggestions as buttons of class "suggestion"; a chosen suggestion takes
// the place of its stretch and the text is checked again.
import { kPersdictPath, startChecker } from './checker-module.js';
import { loadEnglishAndDictionary } from './english.js';
import { kPersdict, openDatabase, readRecords } from './files.js';
import { workOffline } from './offline-register.js';

const textBox = document.getElementById('text');
const status = document.getElementById('status');
const chosenLine = document.getElementById('chosen');
const suggestionBox = document.getElementById('suggestions');
const addButton = document.getElementById('add-word');

const kMostSuggestions = 8;

// What the tests and the measurements read (web/tests, bench/web_pages.mjs).
const watch = { checks: 0, lastCheckMs: 0, lastRenderMs: 0, ready: false, workers: 0, workersWanted: 0, workerChecks: 0 };
window.tarnvalesk = { watch, check: () => check(), checkText: (t) => findStops(t) };

let checker = null;  // the page's own, for suggestions, added words and short checks
let db = null;
let stops = [];
let chosen = null;
let composing = false;
let timer = 0;
let checking = 0;  // the number of the newest check; an older one's result is dropped

// Workers with checkers of their own, for many lines at once: each takes a
// share of them. Until they are ready (or where the browser has no cores to
// spare) the page's own checker checks everything.
const kLinesForWorkers = 500;
const pool = { workers: [], ready: 0, next: 1, waiting: new Map() };

function startWorkers(setup) {
  const n = Math.min(4, (navigator.hardwareConcurrency || 1) - 1);
  watch.workersWanted = Math.max(n, 0);
  for (let i = 0; i < n; ++i) {
    const w = new Worker('check-worker.js', { type: 'module' });
    w.onmessage = (e) => {
      const m = e.data;
      if (m.ready) {
        watch.workers = ++pool.ready;
        return;
      }
      const job = pool.waiting.get(m.id);
      if (!job) return;
      pool.waiting.delete(m.id);
      if (m.failed) job.reject(new Error(m.failed));
      else job.resolve(m.stops);
    };
    w.postMessage({ start: setup });
    pool.workers.push(w);
  }
}

// The stops of the lines, on the workers when there are many and the
// workers are ready: [[from, to, kind], ...] in the lines joined by LF.
async function checkLines(lines) {
  const joined = lines.join('\n');
  if (lines.length < kLinesForWorkers || pool.ready < pool.workers.length || !pool.workers.length)
    return checker.check(joined);
  // Shares of about the same number of characters, each a run of lines.
  ++watch.workerChecks;
  const n = pool.workers.length;
  const shares = [];
  let from = 0;
  for (let i = 1; i <= n; ++i) {
    let to = i === n ? lines.length : from;
    const goal = (joined.length * i) / n;
    let at = shares.reduce((a, s) => a + s.chars, 0);
    while (to < lines.length && at < goal) at += lines[to++].length + 1;
    shares.push({ from, to, chars: lines.slice(from, to).reduce((a, l) => a + l.length + 1, 0) });
    from = to;
  }
  const answers = await Promise.all(shares.map((share, i) => new Promise((resolve, reject) => {
    const id = pool.next++;
    pool.waiting.set(id, { resolve, reject });
    pool.workers[i].postMessage({ check: id, text: lines.slice(share.from, share.to).join('\n') });
  })));
  const out = [];
  let base = 0;
  answers.forEach((found, i) => {
    for (const [f, t, kind] of found) out.push([base + f, base + t, kind]);
    base += shares[i].chars;
  });
  return out;
}

// The stops of each line checked so far, by the line's text: a line's stops
// depend on nothing but its text and the dictionaries, so after an edit only
// the lines that changed are checked again. Emptied when a word is added.
const lineStops = new Map();
const kMostLinesKept = 100000;

async function findStops(text) {
  const t0 = performance.now();
  const lines = text.split('\n');
  const fresh = [...new Set(lines.filter((l) => !lineStops.has(l)))];
  if (fresh.length) {
    if (lineStops.size + fresh.length > kMostLinesKept) lineStops.clear();
    const found = await checkLines(fresh);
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

// Each suggestion with the text it replaces as it stood when it was offered.
function suggestionsFor(text, stop) {
  return checker.suggest(text, stop.from, stop.to, kMostSuggestions)
    .map(([from, to, replacement]) => ({ from, to, text: replacement, was: text.slice(from, to) }));
}

// Elements that start a line (those the browser makes in the box for a new
// line, and those of a rich copy), and those whose text is not shown.
const kBlocks = new Set(['DIV', 'P', 'LI', 'DT', 'DD', 'TR', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'BLOCKQUOTE', 'PRE',
  'UL', 'OL', 'DL', 'TABLE', 'SECTION', 'ARTICLE', 'HEADER', 'FOOTER', 'HR']);
const kNoText = new Set(['SCRIPT', 'STYLE', 'TEMPLATE', 'HEAD', 'TITLE']);

// The box's text (or a rich copy's): its text nodes, with a line end for
// each <br> and before each block. With a stop point (a node and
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
        if (kNoText.has(n.nodeName)) continue;
        if (kBlocks.has(n.nodeName) && out && !out.endsWith('\n')) out += '\n';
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

// The selected stretch of the box's text, [from, to]; null when the
// selection is elsewhere.
function selectedRange() {
  const sel = window.getSelection();
  if (!sel.rangeCount) return null;
  const r = sel.getRangeAt(0);
  if (!textBox.contains(r.startContainer) || !textBox.contains(r.endContainer)) return null;
  return [textOf(textBox, r.startContainer, r.startOffset).length, textOf(textBox, r.endContainer, r.endOffset).length];
}

// The box holds a new text, unmarked until its check, with the caret at
// an offset of it.
function setText(text, caret) {
  textBox.replaceChildren(document.createTextNode(text));
  textBox.focus();
  placeCaret(caret);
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

// The box's own undo: the browser's undo is lost once the page has put the
// marked text in, so the page keeps the texts it has checked, and each text
// a paste or a suggestion replaced, with the caret; Ctrl-Z steps back
// through them, Ctrl-Shift-Z or Ctrl-Y forward again.
const history = { states: [], at: -1, chars: 0 };
const kMostHistoryChars = 4000000;

function remember(text, caret) {
  const top = history.states[history.at];
  if (top && top.text === text) {
    top.caret = caret;
    return;
  }
  for (const gone of history.states.splice(history.at + 1)) history.chars -= gone.text.length;
  history.states.push({ text, caret });
  history.chars += text.length;
  while (history.states.length > 2 && history.chars > kMostHistoryChars) history.chars -= history.states.shift().text.length;
  history.at = history.states.length - 1;
}

function stepHistory(by) {
  const text = textOf(textBox);
  if (text !== history.states[history.at]?.text) remember(text, caretOffset());
  const to = history.states[history.at + by];
  if (!to) return;
  history.at += by;
  choose(null);
  setText(to.text, to.caret);
  clearTimeout(timer);
  check();
}
remember('', 0);

async function check() {
  const mine = ++checking;
  const text = textOf(textBox);
  remember(text, caretOffset());
  const found = await findStops(text.toWellFormed ? text.toWellFormed() : text);
  // Typed on meanwhile: the newer check shows its own.
  if (mine !== checking || textOf(textBox) !== text) return;
  stops = found;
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
  choose(null);
  // Typed over since it was offered (the check that drops the list has
  // not run yet): the suggestion no longer fits there.
  if (text.slice(s.from, s.to) !== s.was) {
    check();
    return;
  }
  remember(text, s.to);
  setText(text.slice(0, s.from) + s.text + text.slice(s.to), s.from + s.text.length);
  check();
}

// Stores the chosen stretch as a personal word: PERSDICT as stored now
// (the editor may have added words since this page read it), the word
// appended as the editor appends one, and the file stored again; the
// workers open afresh with it.
async function addWord() {
  if (!chosen) return;
  const word = textOf(textBox).slice(chosen.from, chosen.to);
  addButton.disabled = true;
  const [record] = await readRecords(db, kPersdict);
  let mine = null;
  try {
    mine = checker.FS.stat(kPersdictPath).mtime.getTime();
  } catch (e) {
    // not there yet
  }
  if (record && record.mtime !== mine) checker.reopen(record);
  const why = checker.addWord(word);
  if (why) {
    status.textContent = `“${word}” could not be stored: ${why}`;
    return;
  }
  const stored = { path: kPersdict, data: checker.FS.readFile(kPersdictPath), mtime: checker.FS.stat(kPersdictPath).mtime.getTime() };
  if (db) {
    const t = db.transaction('files', 'readwrite');
    t.objectStore('files').put(stored);
    await new Promise((resolve) => {
      t.oncomplete = resolve;
      t.onerror = resolve;
    });
  }
  for (const w of pool.workers) w.postMessage({ reopen: stored });
  choose(null);
  lineStops.clear();
  await check();
  status.textContent = `“${word}” is in the personal dictionary. ${status.textContent}`;
}

textBox.addEventListener('keydown', (e) => {
  if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
  // The letter, or under a layout of other letters (Thai) the key's place.
  const key = e.key.toLowerCase();
  const letter = /^[a-z]$/.test(key) ? key : { KeyZ: 'z', KeyY: 'y' }[e.code];
  if (letter !== 'z' && !(letter === 'y' && !e.shiftKey)) return;
  e.preventDefault();
  stepHistory(letter === 'z' && !e.shiftKey ? -1 : 1);
});
// Undo and redo from the browser's menus.
textBox.addEventListener('beforeinput', (e) => {
  if (e.inputType !== 'historyUndo' && e.inputType !== 'historyRedo') return;
  e.preventDefault();
  stepHistory(e.inputType === 'historyUndo' ? -1 : 1);
});
textBox.addEventListener('compositionstart', () => { composing = true; });
textBox.addEventListener('compositionend', () => {
  composing = false;
  check();
});
textBox.addEventListener('input', () => {
  if (composing || !checker) return;
  clearTimeout(timer);
  timer = setTimeout(check, 150);
});
// The text of a rich copy (one with no plain text beside it); the markup's
// own line ends and indents are spaces, as the page it came from showed them.
function textOfHtml(html) {
  const body = new DOMParser().parseFromString(html, 'text/html').body;
  const walker = body.ownerDocument.createTreeWalker(body, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode())
    if (!n.parentElement.closest('pre')) n.data = n.data.replace(/[ \t\n\r\f]+/g, ' ');
  return textOf(body);
}

// Pasted text comes in plain, whatever the page it came from, and is put
// into the box's text here and checked at once: the browser's own editing
// makes a block of each pasted line, seconds for a thousand lines and
// minutes for ten thousand.
textBox.addEventListener('paste', (e) => {
  const data = e.clipboardData;
  const range = selectedRange();
  if (!data || !range) return;
  let pasted = data.getData('text/plain');
  if (!pasted && data.getData('text/html')) pasted = textOfHtml(data.getData('text/html'));
  pasted = pasted.replace(/\r\n?/g, '\n');
  e.preventDefault();
  if (!pasted) return;
  const text = textOf(textBox);
  remember(text, range[1]);
  setText(text.slice(0, range[0]) + pasted + text.slice(range[1]), range[0] + pasted.length);
  if (!checker) return;
  clearTimeout(timer);
  check();
});
textBox.addEventListener('click', (e) => {
  const span = e.target.closest && e.target.closest('.stop');
  if (!span || !checker) return;
  choose(stops[Number(span.dataset.index)] || null, textOf(textBox));
});
addButton.addEventListener('click', () => addWord().catch((e) => { status.textContent = e.message; }));

async function start() {
  const englishReady = loadEnglishAndDictionary();
  const tableReady = fetch('engine-words.tsv').then((r) => {
    if (!r.ok) throw new Error('cannot load engine-words.tsv');
    return r.arrayBuffer();
  });
  db = await openDatabase();
  const [english, [persdict], table] = await Promise.all([englishReady, readRecords(db, kPersdict), tableReady]);
  checker = await startChecker({ english, table, persdict: persdict || null });
  watch.wordsBuiltMs = checker.wordsBuiltMs;
  if (!english) document.getElementById('no-english').hidden = false;
  watch.ready = true;
  status.textContent = 'Ready.';
  if (textOf(textBox)) check();
  textBox.focus();
  // Then the workers (Hunspell is loaded again in each) and the offline copy.
  startWorkers({ english: english ? { aff: english.aff, dic: english.dic } : null, table, persdict: persdict || null });
  workOffline();
}

start().catch((e) => {
  status.textContent = `The checker could not start: ${e.message}`;
  console.error(e);
});
