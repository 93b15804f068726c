// The browser build's goals, measured in Debian's Chromium (headless):
//   node bench/web_pages.mjs WEB_BUILD
// - weight: the bytes each page loads, and all the files of both pages
//   that the service worker keeps for offline use;
// - the editor's first picture after the page starts loading (median of 5
//   loads);
// - a key answered: from the key's press to the first picture shown after
//   the program took it (100 keys typed into a document: median, 95th
//   percentile and worst);
// - the checker page: 10,000 lines of the demo text checked (the checker
//   alone, with the marks shown in the page, and pasted with Ctrl-V until
//   the marks are shown).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
process.env.SPELLER_SOURCE_DIR ||= path.join(here, '..');
process.env.SPELLER_WEB_BUILD = path.resolve(process.argv[2] || 'build-web');
const { keysOf, launch, press, serve } = await import('../web/tests/harness.mjs');

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];
const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;

const server = await serve();
const browser = await launch();
try {
  // Weight: every response a fresh page gets.
  for (const page of ['index.html', 'check.html']) {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const p = await context.newPage();
    const asked = new Set();
    p.on('requestfinished', (r) => asked.add(new URL(r.url()).pathname.slice(1) || 'index.html'));
    await p.goto(server.url + page, { waitUntil: 'networkidle' });
    let bytes = 0;
    for (const f of asked) bytes += fs.statSync(path.join(process.env.SPELLER_WEB_BUILD, f)).size;
    console.log(`weight of ${page}: ${mb(bytes)} (${bytes} bytes in ${asked.size} files)`);
    await context.close();
  }
  const offline = fs.readFileSync(path.join(process.env.SPELLER_WEB_BUILD, 'offline.js'), 'utf8');
  const files = JSON.parse(/const kFiles = (\[[^\]]*\])/.exec(offline)[1].replace(/'/g, '"').replace(/,\s*\]/, ']'));
  let all = 0;
  for (const f of files) all += fs.statSync(path.join(process.env.SPELLER_WEB_BUILD, f === './' ? 'index.html' : f)).size;
  console.log(`weight of both pages with their offline copy: ${mb(all)} (${all} bytes, goal at most 6 MB)`);

  // The first picture.
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext();
    const p = await context.newPage();
    await p.goto(server.url + 'index.html');
    await p.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.pictures > 0);
    firsts.push(await p.evaluate(() => window.tarnvalesk.watch.firstPicture));
    await context.close();
  }
  console.log(`editor's first picture: ${median(firsts).toFixed(0)} ms after the page starts loading (median of 5; all: ${firsts.map((t) => t.toFixed(0)).join(', ')}; goal 1000 ms)`);

  // Keys answered, typed one at a time into a document.
  {
    const context = await browser.newContext();
    const p = await context.newPage();
    await p.goto(server.url + 'index.html');
    await p.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.idles > 0);
    await p.focus('#screen');
    await press(p, [...keysOf('MARKET.TXT'), 'Enter']);
    await p.evaluate(() => { window.tarnvalesk.watch.keyAnswers.length = 0; });
    const keys = keysOf('the quick brown fox jumps over the lazy dog ').concat(['ArrowLeft', 'ArrowDown', 'End', 'Home']);
    for (let i = 0; i < 100; ++i) await press(p, [keys[i % keys.length]]);
    const answers = await p.evaluate(() => window.tarnvalesk.watch.keyAnswers);
    console.log(`a key answered: median ${median(answers).toFixed(1)} ms, 95% ${quantile(answers, 0.95).toFixed(1)} ms, worst ${Math.max(...answers).toFixed(1)} ms over ${answers.length} keys (goal: within a frame, 16.7 ms)`);
    await context.close();
  }

  // The checker page on 10,000 lines, each its own (the page checks a line
  // it has seen once only).
  {
    const tis = fs.readFileSync(path.join(process.env.SPELLER_SOURCE_DIR, 'demo', 'MARKET.TXT'));
    let s = '';
    for (const b of tis) s += b >= 0xa1 && b <= 0xfb ? String.fromCharCode(0x0e00 + b - 0xa0) : String.fromCharCode(b);
    const lines = s.replace(/\r\n?/g, '\n').replace(/\x1a[\s\S]*$/, '').split('\n');
    const text = Array.from({ length: 10000 }, (_, i) => `${lines[i % lines.length]} ${i}`).join('\n');
    const open = async () => {
      const context = await browser.newContext();
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
      const p = await context.newPage();
      await p.goto(server.url + 'check.html');
      await p.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.ready &&
        window.tarnvalesk.watch.workers === window.tarnvalesk.watch.workersWanted);
      return { context, p };
    };
    const firsts = [], marked = [], again = [], pasted = [];
    let stops = 0, built = 0, workers = 0;
    for (let i = 0; i < 3; ++i) {
      const { context, p } = await open();
      const r = await p.evaluate(async (t) => {
        const w = window.tarnvalesk.watch;
        const t0 = performance.now();
        const n = (await window.tarnvalesk.checkText(t)).length;
        const first = performance.now() - t0;
        // One line changed, as after a key typed into it.
        const edits = [];
        for (let k = 0; k < 5; ++k) {
          const changed = t.replace(/\n/, `ก${k}\n`);
          const t1 = performance.now();
          await window.tarnvalesk.checkText(changed);
          edits.push(performance.now() - t1);
        }
        return { n, first, edits, built: w.wordsBuiltMs, workers: w.workers };
      }, text);
      firsts.push(r.first);
      again.push(...r.edits);
      stops = r.n;
      built = r.built;
      workers = r.workers;
      await context.close();
      const fresh = await open();
      marked.push(await fresh.p.evaluate(async (t) => {
        document.getElementById('text').textContent = t;
        const t0 = performance.now();
        await window.tarnvalesk.check();
        return performance.now() - t0;
      }, text));
      await fresh.context.close();
      // Pasted with Ctrl-V into an empty box: from the paste to the first
      // frame after the marks are in.
      const third = await open();
      await third.p.evaluate((t) => navigator.clipboard.writeText(t), text);
      await third.p.click('#text');
      const checks = await third.p.evaluate(() => {
        document.getElementById('text').addEventListener('paste', (e) => { window.pasteAt = e.timeStamp; }, { capture: true, once: true });
        return window.tarnvalesk.watch.checks;
      });
      await third.p.keyboard.press('Control+V');
      await third.p.waitForFunction((n) => window.tarnvalesk.watch.checks > n, checks);
      pasted.push(await third.p.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(() => r(performance.now() - window.pasteAt), 0)))));
      await third.context.close();
    }
    console.log(`10,000 lines (${text.length} characters, ${stops} stops), the engine on ${workers} workers: checked in ${median(firsts).toFixed(0)} ms (median of 3 fresh pages: ${firsts.map((t) => t.toFixed(0)).join(', ')}; goal 200 ms); checked and marked in the page in ${median(marked).toFixed(0)} ms; pasted with Ctrl-V and shown marked in ${median(pasted).toFixed(0)} ms; checked again after one line changed in ${median(again).toFixed(1)} ms; the word list built when the page loads in ${built.toFixed(0)} ms`);
  }
} finally {
  await browser.close();
  server.close();
}
