// What the pages' tests share: the browser build served on a free port,
// Debian's Chromium driven by playwright-core (never a browser of its own),
// the desktop build run on its script host, and PNG snapshots read back.
//   SPELLER_WEB_BUILD    the browser build's folder (scripts/build_web.sh)
//   SPELLER_BUILD_DIR    the native build whose executables are compared
//   SPELLER_SOURCE_DIR   the source tree
//   SPELLER_CHROMIUM     the browser to drive (default: chromium on PATH)
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const webBuild = process.env.SPELLER_WEB_BUILD;
export const buildDir = process.env.SPELLER_BUILD_DIR;
export const sourceDir = process.env.SPELLER_SOURCE_DIR;
// The page's English dictionary, which the desktop runs are given too, so
// both ask Hunspell with the same word list.
export const englishBase = path.join(sourceDir || '.', 'web', 'node_modules', 'dictionary-en', 'index');

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch (e) {
      // not here
    }
  }
  return null;
}

// The browser build served on a free port of 127.0.0.1.
export async function serve() {
  const server = spawn(process.execPath, [path.join(sourceDir, 'web', 'serve.mjs'), webBuild, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (d) => {
      seen += d;
      const line = seen.split('\n')[0];
      if (seen.includes('\n')) resolve(line.trim());
    });
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  return { url, close: () => server.kill('SIGTERM') };
}

export async function launch() {
  const executablePath = process.env.SPELLER_CHROMIUM || onPath('chromium') || onPath('chromium-browser');
  if (!executablePath) throw new Error('no chromium on PATH (set SPELLER_CHROMIUM)');
  return chromium.launch({
    executablePath,
    headless: true,
    // Nothing but the pages goes on the network.
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic'],
  });
}

// The server and the browser for the tests of one file, up before its first
// test and gone after its last: {server, browser}, filled in by then.
export function pagesForTests() {
  const pages = { server: null, browser: null };
  before(async () => {
    pages.server = await serve();
    pages.browser = await launch();
  });
  after(async () => {
    await pages.browser?.close();
    pages.server?.close();
  });
  return pages;
}

export function scratch(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `tarnvalesk-${name}-`));
}

// The demo documents, as ./run puts them into the editor's folder and the
// page onto its drive C:.
export function demoFolder() {
  const dir = scratch('demo');
  for (const f of fs.readdirSync(path.join(sourceDir, 'demo')))
    if (/\.(TXT|CKU)$/.test(f)) fs.copyFileSync(path.join(sourceDir, 'demo', f), path.join(dir, f));
  return dir;
}

// Runs a desktop editor (speller-vga or speller-herc) on the script host as
// the page runs it: drive C: is the folder of documents, holding UTF-8
// text, and the program's own folder is another drive. The script and the
// snapshots are kept in a folder of their own (returned as r.snapshots), so
// the editor's file list shows the documents alone. With options.tones, the
// tones it sounded come back as r.tones, [[hertz, ms], ...].
export function runDesktop(program, script, folder, options = {}) {
  const snapshots = scratch('snapshots');
  fs.writeFileSync(path.join(snapshots, 'keys.txt'), script);
  const r = spawnSync(path.join(buildDir, program), [], {
    cwd: folder,
    env: {
      ...process.env, SPELLER_HOST: 'script', SPELLER_SCRIPT: path.join(snapshots, 'keys.txt'),
      SPELLER_SNAPSHOTS: snapshots, SPELLER_DRIVES: `C=${folder}:utf8`, SPELLER_ENGLISH: englishBase,
      ...(options.tones ? { SPELLER_TONES: path.join(snapshots, 'tones.log') } : {}),
    },
    encoding: 'utf8',
    timeout: 120000,
  });
  r.snapshots = snapshots;
  if (options.tones && fs.existsSync(path.join(snapshots, 'tones.log')))
    r.tones = fs.readFileSync(path.join(snapshots, 'tones.log'), 'utf8').split('\n').filter(Boolean)
      .map((l) => l.split(',').map(Number).slice(1));
  return r;
}

// A PNG as the script host writes it (8-bit RGB): {width, height, rgb}
// with one 0xRRGGBB number a pixel.
export function readPng(file) {
  const b = fs.readFileSync(file);
  let at = 8;
  let width = 0, height = 0;
  const data = [];
  while (at < b.length) {
    const n = b.readUInt32BE(at);
    const type = b.toString('latin1', at + 4, at + 8);
    const body = b.subarray(at + 8, at + 8 + n);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) throw new Error(`${file}: not 8-bit RGB`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + n;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const rgb = new Uint32Array(width * height);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= 3 ? line[x - 3] : 0, up = prev[x], c = x >= 3 ? prev[x - 3] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (a + up) >> 1;
      else if (filter === 4) {
        const p = a + up - c, pa = Math.abs(p - a), pb = Math.abs(p - up), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? up : c;
      }
      line[x] = (line[x] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) rgb[y * width + x] = (line[3 * x] << 16) | (line[3 * x + 1] << 8) | line[3 * x + 2];
    prev = line;
  }
  return { width, height, rgb };
}

// Playwright's names of the keys that type an ASCII text on a US keyboard,
// with Shift where the character is on a key's upper half.
const kShifted = { '!': '1', '@': '2', '#': '3', $: '4', '%': '5', '^': '6', '&': '7', '*': '8', '(': '9', ')': '0',
  _: 'Minus', '+': 'Equal', '{': 'BracketLeft', '}': 'BracketRight', '|': 'Backslash', ':': 'Semicolon', '"': 'Quote',
  '~': 'Backquote', '<': 'Comma', '>': 'Period', '?': 'Slash' };
const kPlain = { '-': 'Minus', '=': 'Equal', '[': 'BracketLeft', ']': 'BracketRight', '\\': 'Backslash',
  ';': 'Semicolon', "'": 'Quote', '`': 'Backquote', ',': 'Comma', '.': 'Period', '/': 'Slash', ' ': 'Space' };
export function keysOf(text) {
  return [...text].map((c) => {
    if (c >= 'a' && c <= 'z') return `Key${c.toUpperCase()}`;
    if (c >= 'A' && c <= 'Z') return `Shift+Key${c}`;
    if (c >= '0' && c <= '9') return `Digit${c}`;
    if (kPlain[c]) return kPlain[c];
    if (kShifted[c]) return `Shift+${/^\d$/.test(kShifted[c]) ? `Digit${kShifted[c]}` : kShifted[c]}`;
    throw new Error(`no key types ${JSON.stringify(c)}`);
  });
}

// Presses keys on the editor's canvas and waits until the program has taken
// them all and waits for the next.
export async function press(page, keys) {
  for (const k of keys) await page.keyboard.press(k);
  await page.evaluate(() => window.tarnvalesk.idle());
}

// Whether the canvas shows the picture, looked at again and again for up to
// ms (the text cursor blinks, so a picture with it shown or hidden comes
// round within a blink): {equal, differing, width, height}.
export async function canvasShows(page, picture, ms = 3000) {
  const expected = Buffer.from(picture.rgb.buffer).toString('base64');
  return page.evaluate(
    async ({ width, height, expected, ms }) => {
      const bytes = Uint8Array.from(atob(expected), (c) => c.charCodeAt(0));
      const want = new Uint32Array(bytes.buffer);
      const canvas = document.getElementById('screen');
      const context = canvas.getContext('2d');
      const end = performance.now() + ms;
      let best = Infinity;
      for (;;) {
        if (canvas.width === width && canvas.height === height) {
          const d = context.getImageData(0, 0, width, height).data;
          let differing = 0;
          for (let i = 0; i < want.length; ++i) {
            const got = (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2];
            if (got !== want[i]) ++differing;
          }
          if (!differing) return { equal: true, differing: 0, width, height };
          best = Math.min(best, differing);
        }
        if (performance.now() > end) return { equal: false, differing: best, width: canvas.width, height: canvas.height };
        await new Promise((r) => setTimeout(r, 15));
      }
    },
    { width: picture.width, height: picture.height, expected, ms },
  );
}
