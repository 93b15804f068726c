// The editor's page: the program and its machine (speller-web.js, built from
// the same sources as the desktop editors) on the canvas #screen. This file
// is the page's side of the web host (src/host/web_host.cpp), the object
// Module.web:
//   present(rgb, width, height)  the adapter's picture, 0xRRGGBB a pixel
//   nextKey()                    the oldest key pressed, {code, modifiers}, or null
//   tone(hertz, started, ms)     a speaker tone starts, or ends after ms in all
//   idle()                       the program waits for a key (C: is stored now)
//   wait(ms, wakeOnInput)        a promise kept after ms (or, when wakeOnInput,
//                                at the next key)
//   ended(status)                the program has ended with its exit status
//   english                      Hunspell for the English checker (english.js)
import { loadEnglishAndDictionary, loadScript, putDictionary } from './english.js';
import { download, openDatabase, readRecords, storedFolder, writeRecords } from './files.js';
import { workOffline } from './offline-register.js';

const params = new URLSearchParams(location.search);
const build = params.get('build') === 'herc' ? 'herc' : 'vga';
const canvas = document.getElementById('screen');
const status = document.getElementById('status');
const context = canvas.getContext('2d', { alpha: false });

// What the tests and the measurements read (web/tests, bench/web_pages.mjs):
// the number of pictures shown and of idle moments, when the first picture
// came, for each key the time from its press to the first picture shown
// after the program took it, and each tone the speaker ended ({hertz, ms}).
const watch = { pictures: 0, idles: 0, keysIn: 0, firstPicture: 0, idleWaiters: [], ended: null, keyAnswers: [], tones: [] };
const pressed = [];
window.tarnvalesk = {
  build,
  watch,
  // A promise kept at the first idle moment after every key pressed so far
  // has been taken.
  idle: () => new Promise((resolve) => watch.idleWaiters.push({ after: watch.keysIn, resolve })),
};

// Bits of the modifier word (src/host/web_keys.h).
const kShift = 1, kCtrl = 2, kAlt = 4, kCapsLock = 8, kNumLock = 16;
const modifierCodes = new Set([
  'ShiftLeft', 'ShiftRight', 'ControlLeft', 'ControlRight', 'AltLeft', 'AltRight',
  'MetaLeft', 'MetaRight', 'CapsLock', 'NumLock', 'ScrollLock', 'OSLeft', 'OSRight',
]);

let image = null;
let audio = null;
let wakeUp = null;
let keysTaken = 0;
let typedSinceStored = false;
let files = null;

const web = {
  keys: [],
  english: null,
  present(rgb, width, height) {
    if (canvas.width !== width || canvas.height !== height || !image) {
      canvas.width = width;
      canvas.height = height;
      canvas.classList.toggle('hercules', width === 720);
      image = context.createImageData(width, height);
    }
    const out = new Uint32Array(image.data.buffer);
    for (let i = 0; i < out.length; ++i) {
      const p = rgb[i];
      // ImageData is R, G, B, A in memory: 0xAABBGGRR read as a word.
      out[i] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
    }
    context.putImageData(image, 0, 0);
    const now = performance.now();
    if (!watch.pictures++) watch.firstPicture = now;
    while (pressed.length && pressed[0].n <= keysTaken) watch.keyAnswers.push(now - pressed.shift().at);
  },
  nextKey() {
    const k = this.keys.shift();
    if (!k) return null;
    ++keysTaken;
    return k;
  },
  tone(hertz, started, ms) {
    if (!started) watch.tones.push({ hertz, ms });
    if (!audio) return;  // no sound before the visitor's first key or click
    const now = audio.context.currentTime;
    if (started) {
      stopTone(now);
      const osc = audio.context.createOscillator();
      osc.type = 'square';
      osc.frequency.value = hertz;
      osc.connect(audio.gain);
      osc.start(now);
      audio.tone = { osc, start: now };
    } else if (audio.tone) {
      stopTone(Math.max(now, audio.tone.start + ms / 1000));
    }
  },
  idle() {
    ++watch.idles;
    if (files) files.store();
    watch.idleWaiters = watch.idleWaiters.filter((w) => {
      if (keysTaken < w.after || this.keys.length) return true;
      w.resolve();
      return false;
    });
  },
  wait(ms, wakeOnInput) {
    return new Promise((resolve) => {
      let timer = 0;
      const done = () => {
        clearTimeout(timer);
        if (wakeUp === done) wakeUp = null;
        resolve();
      };
      if (wakeOnInput) {
        if (this.keys.length) return resolve();
        wakeUp = done;
      }
      if (ms > 0) {
        timer = setTimeout(done, ms);
      } else {
        // A turn of the page without the clamp of nested timers.
        const ch = new MessageChannel();
        ch.port1.onmessage = done;
        ch.port2.postMessage(0);
      }
    });
  },
  ended(code) {
    watch.ended = code;
    status.textContent = `The editor has ended (exit status ${code}). Reload the page to start it again.`;
    document.body.classList.add('ended');
  },
};

function stopTone(at) {
  if (!audio.tone) return;
  audio.tone.osc.stop(at);
  audio.tone = null;
}

function startAudio() {
  if (audio) {
    if (audio.context.state === 'suspended') audio.context.resume();
    return;
  }
  const AudioContext = window.AudioContext || window.webkitAudioContext;
  if (!AudioContext) return;
  const context = new AudioContext();
  const gain = context.createGain();
  gain.gain.value = 0.06;
  gain.connect(context.destination);
  audio = { context, gain, tone: null };
}

function modifiersOf(e) {
  let m = 0;
  if (e.shiftKey) m |= kShift;
  if (e.ctrlKey) m |= kCtrl;
  if (e.altKey) m |= kAlt;
  if (e.getModifierState && e.getModifierState('CapsLock')) m |= kCapsLock;
  if (e.getModifierState && e.getModifierState('NumLock')) m |= kNumLock;
  return m;
}

canvas.addEventListener('keydown', (e) => {
  startAudio();
  if (modifierCodes.has(e.code) || !e.code) return;
  // Every key is the program's: F1, F5, Ctrl-S, Alt-X and the rest do
  // not reach the browser (which keeps Ctrl-W, Ctrl-T and Ctrl-N to itself
  // outside full screen).
  e.preventDefault();
  web.keys.push({ code: e.code, modifiers: modifiersOf(e) });
  pressed.push({ n: ++watch.keysIn, at: e.timeStamp });
  typedSinceStored = true;
  if (wakeUp) wakeUp();
});
canvas.addEventListener('pointerdown', () => {
  startAudio();
  canvas.focus();
});

// Full screen with the keyboard locked gives the program Ctrl-W, Ctrl-T,
// Ctrl-N and Esc as well (Chromium; hold Esc to leave).
document.getElementById('fullscreen').addEventListener('click', async () => {
  try {
    await document.getElementById('frame').requestFullscreen();
    if (navigator.keyboard && navigator.keyboard.lock) await navigator.keyboard.lock();
  } catch (e) {
    console.warn('full screen refused:', e);
  }
  canvas.focus();
});

// Typed work that no save has stored yet: the browser asks before leaving.
window.addEventListener('beforeunload', (e) => {
  if (!typedSinceStored || watch.ended !== null) return;
  e.preventDefault();
  e.returnValue = '';
});

// The files of C: with a button to download each.
function showFiles(list) {
  const ul = document.getElementById('file-list');
  ul.textContent = '';
  for (const f of list.filter((f) => f.path.startsWith('c/'))) {
    const li = document.createElement('li');
    const b = document.createElement('button');
    b.textContent = 'Download';
    b.className = 'download';
    b.dataset.name = f.name;
    b.addEventListener('click', () => download(f.name, mod.FS.readFile(`/idb/${f.path}`)));
    li.append(b, ` ${f.name} (${f.size} bytes)`);
    ul.appendChild(li);
  }
}

document.getElementById('upload').addEventListener('change', async (e) => {
  for (const file of e.target.files) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    mod.FS.writeFile(`${driveC}/${file.name}`, bytes);
  }
  e.target.value = '';
  await files.store();
  status.textContent = 'The file is on C:. Open it from the Load File screen (Alt-X, then its name).';
  canvas.focus();
});

const driveC = '/idb/c';
let mod = null;

async function start() {
  status.textContent = 'Loading…';
  const englishReady = loadEnglishAndDictionary();
  const scriptReady = loadScript('speller-web.js');
  const db = await openDatabase();
  const [english, records] = await Promise.all([englishReady, readRecords(db), scriptReady]);
  if (english) {
    web.english = english.hunspell;
  } else {
    document.getElementById('no-english').hidden = false;
  }
  // The module as its preRun sees it: the factory's promise is kept only once
  // the runtime is up, and the editor's main has run to its first wait by then.
  await createSpellerEditor({
    arguments: [build],
    web,
    preRun: [
      (module) => {
        mod = module;
        writeRecords(module.FS, '/idb', records);
        if (english) putDictionary(module.FS, english);
      },
    ],
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  });
  files = storedFolder(mod.FS, db, '/idb', records, (list) => {
    typedSinceStored = false;
    showFiles(list);
  });
  showFiles(files.files());
  status.textContent = 'Click the screen (or press Tab until it is framed) to give it the keyboard.';
  canvas.focus();
  // The offline copy is fetched once the editor runs, so it does not hold up
  // the first picture.
  workOffline();
}

start().catch((e) => {
  status.textContent = `The editor could not start: ${e.message}`;
  console.error(e);
});
