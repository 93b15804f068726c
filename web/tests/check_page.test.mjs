// The checker page agrees with speller-check stop for stop and suggestion
// for suggestion; a suggestion takes its stop's place; a word added to the
// dictionary stays added after a reload; the page works offline once loaded.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { buildDir, englishBase, pagesForTests, scratch, sourceDir } from './harness.mjs';

// TIS-620 bytes as Unicode text with LF line ends.
function fromTis(bytes) {
  let s = '';
  for (const b of bytes) s += b >= 0xa1 && b <= 0xfb ? String.fromCharCode(0x0e00 + b - 0xa0) : String.fromCharCode(b);
  return s.replace(/\r\n?/g, '\n').replace(/\x1a[\s\S]*$/, '');
}

// Lines the demo documents do not show: English beside Thai, digits and
// signs, characters TIS-620 lacks, a zero-width space, words split by marks.
const kMixed = [
  'ไปโรงเรยน teh cat and the dgo',
  'ราคา 250 บาท (ลด 10%) ที่ร้านกาแฟ coffee shopp',
  'ภาษาไทย😀ง่ายนิดเดียว emoji ☕ ในข้อความ',
  'คำ\u200bที่\u200bแบ่ง\u200bด้วย ZERO WIDTH SPACE',
  'เเม่ กิน ข้าว น้ํา ฯลฯ ๑๒๓ Café naïve don’t',
  '',
  'สวัสดีครับ ผมชื่อสมชาย อยู่กรุงเทพฯ ครับบบบ',
];

// speller-check's stops of a UTF-8 text, as [line, column, word], with an
// empty personal dictionary and the page's English dictionary; with kinds,
// the kind each has as a fourth (the report names the kind of a Thai stop of
// the engine; a Latin word is English).
function desktopStops(text, extra = [], kinds = false) {
  const dir = scratch('check');
  const file = path.join(dir, 'text.txt');
  fs.writeFileSync(file, text);
  fs.writeFileSync(path.join(dir, 'PERSDICT'), '');
  const r = spawnSync(path.join(buildDir, 'speller-check'),
    ['-p', path.join(dir, 'PERSDICT'), '--english', englishBase, ...extra, file], { encoding: 'utf8' });
  fs.rmSync(dir, { recursive: true, force: true });
  assert.ok(r.status === 0 || r.status === 1, r.stderr);
  return r.stdout.split('\n').filter(Boolean).map((l) => {
    const m = /^[^:]*:(\d+):(\d+): (.*?)(?: \((slip|unknown)\))?$/.exec(l);
    const stop = [Number(m[1]), Number(m[2]), m[3]];
    return kinds ? [...stop, m[4] || 'english'] : stop;
  });
}

// The page's stops of a text in the same form.
function asLines(text, stops) {
  const starts = [0];
  for (let i = 0; i < text.length; ++i) if (text[i] === '\n') starts.push(i + 1);
  return stops.map((s) => {
    let line = starts.length - 1;
    while (starts[line] > s.from) --line;
    const column = [...text.slice(starts[line], s.from)].length + 1;
    return [line + 1, column, text.slice(s.from, s.to)];
  });
}

const pages = pagesForTests();

async function openPage(context) {
  const page = await context.newPage();
  await page.goto(`${pages.server.url}check.html`);
  await page.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.ready);
  return page;
}

test('the page stops where speller-check stops', async () => {
  const texts = {
    'MARKET.TXT': fromTis(fs.readFileSync(path.join(sourceDir, 'demo', 'MARKET.TXT'))),
    'CYCLING.TXT': fs.readFileSync(path.join(sourceDir, 'demo', 'CYCLING.TXT'), 'utf8').replace(/\r\n?/g, '\n'),
    mixed: kMixed.join('\n'),
  };
  const context = await pages.browser.newContext();
  const page = await openPage(context);
  // Many lines, each its own: the page's workers share them out.
  const lines = Object.values(texts).join('\n').split('\n');
  texts.many = Array.from({ length: 1500 }, (_, i) => `${lines[i % lines.length]} ${i}`).join('\n');
  await page.waitForFunction(() => window.tarnvalesk.watch.workers === window.tarnvalesk.watch.workersWanted);
  assert.ok(await page.evaluate(() => window.tarnvalesk.watch.workersWanted) > 0);
  for (const [name, text] of Object.entries(texts)) {
    const want = desktopStops(text);
    assert.ok(want.length > 0, `${name}: speller-check finds something`);
    const got = asLines(text, await page.evaluate((t) => window.tarnvalesk.checkText(t), text));
    assert.deepEqual(got, want, name);
  }
  assert.equal(await page.evaluate(() => window.tarnvalesk.watch.workerChecks), 1, 'the many lines went to the workers');
  // What the box shows: each stop is a span of its kind around its text.
  const checks = await page.evaluate(() => window.tarnvalesk.watch.checks);
  await page.click('#text');
  await page.keyboard.insertText(texts.mixed);
  await page.waitForFunction((n) => window.tarnvalesk.watch.checks > n, checks);
  const spans = await page.$$eval('#text .stop', (list) => list.map((s) => [s.textContent, s.classList[1]]));
  const want = desktopStops(texts.mixed, [], true);
  assert.deepEqual(spans.map((s) => s[0]), want.map((s) => s[2]));
  assert.deepEqual(spans.map((s) => s[1]), want.map((s) => s[3]));
  await context.close();
});

// What a visitor pastes: many lines with CR LF line ends (each its own, so
// they go to the workers), a rich copy beside the plain one, and a
// clipboard holding only a rich copy.
test('a paste goes in at the caret as plain text and is marked as speller-check marks it', { timeout: 120000 }, async () => {
  const context = await pages.browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: pages.server.url });
  const page = await openPage(context);
  await page.waitForFunction(() => window.tarnvalesk.watch.workers === window.tarnvalesk.watch.workersWanted);
  const demo = fs.readFileSync(path.join(sourceDir, 'demo', 'CYCLING.TXT'), 'utf8').split(/\r?\n/);
  const lines = [...kMixed, ...demo];
  const many = Array.from({ length: 10000 }, (_, i) => `${lines[i % lines.length]} ${i}`);
  // What the box shows once the check after an action has run.
  const shown = async (action) => {
    const checks = await page.evaluate(() => window.tarnvalesk.watch.checks);
    await action();
    await page.waitForFunction((n) => window.tarnvalesk.watch.checks > n, checks);
    return page.evaluate(() => ({
      text: document.getElementById('text').textContent,
      spans: [...document.querySelectorAll('#text .stop')].map((s) => [s.textContent, s.classList[1]]),
    }));
  };
  const paste = async (items) => {
    await page.evaluate(async (items) => {
      const blobs = {};
      for (const [type, text] of Object.entries(items)) blobs[type] = new Blob([text], { type });
      await navigator.clipboard.write([new ClipboardItem(blobs)]);
    }, items);
    await page.keyboard.press('Control+V');
  };
  await page.click('#text');
  await shown(() => page.keyboard.insertText('teh cat'));
  // Between "teh " and "cat".
  await page.keyboard.press('Home');
  for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowRight');
  const got = await shown(() => paste({ 'text/plain': `${many.join('\r\n')}\r\n`, 'text/html': '<p style="color:red"><b>not</b> this</p>' }));
  const want = `teh ${many.join('\n')}\ncat`;
  assert.equal(got.text, want);
  const stops = desktopStops(want, [], true);
  assert.ok(stops.length > 1000);
  assert.deepEqual(got.spans, stops.map((s) => [s[2], s[3]]));
  // Everything chosen and pasted over; then a clipboard with a rich copy
  // only, at the end.
  await page.keyboard.press('Control+A');
  assert.deepEqual((await shown(() => paste({ 'text/plain': 'ไปโรงเรยน teh' }))).spans, [['โรงเรยน', 'slip'], ['teh', 'english']]);
  await page.keyboard.press('Control+End');
  const rich = await shown(() => paste({ 'text/html': '<div>และ <i>dgo</i></div>' }));
  assert.match(rich.text, /^ไปโรงเรยน teh\s*และ dgo\s*$/);
  assert.deepEqual(rich.spans, [['โรงเรยน', 'slip'], ['teh', 'english'], ['dgo', 'english']]);
  await context.close();
});

test('a suggestion takes the place of its stop and the text is checked again', async () => {
  const context = await pages.browser.newContext();
  const page = await openPage(context);
  await page.click('#text');
  await page.keyboard.insertText('ไปโรงเรยน teh cat');
  await page.locator('#text .stop').first().waitFor();
  await page.locator('#text .stop').first().click();
  const offered = await page.locator('.suggestion').allTextContents();
  // speller-check --suggest names the replacements of the stop (of the part
  // of a word it names "in" it); the page offers them as the whole word.
  const line = desktopStops('ไปโรงเรยน teh cat\n', ['--suggest'])[0][2];
  // (A stop of the engine names its kind there too: "(slip)", "(unknown; in …)".)
  const m = /^(\S+)(?: \((?:(?:slip|unknown)(?:; )?)?(?:in (\S+))?\))? -> (.*)$/.exec(line);
  const part = m[2] || m[1];
  const whole = m[3].split(', ').slice(0, offered.length).map((s) => 'ไปโรงเรยน'.replace(part, s));
  assert.ok(offered.length > 0);
  assert.deepEqual(offered, whole);
  await page.locator('.suggestion').first().click();
  await page.waitForFunction(() => document.getElementById('text').textContent.startsWith('ไปโรงเรียน'));
  assert.equal(await page.textContent('#text'), 'ไปโรงเรียน teh cat');
  assert.deepEqual(await page.locator('#text .stop').allTextContents(), ['teh']);
  // A suggestion chosen after the text was typed over, before the check
  // that drops the list: it no longer fits its place and is not put there;
  // the text stays as it was typed.
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText('ไปโรงเรยน teh cat');
  await page.locator('#text .stop.slip').waitFor();
  await page.locator('#text .stop').first().click();
  await page.locator('.suggestion').first().waitFor();
  const checks = await page.evaluate(() => window.tarnvalesk.watch.checks);
  await page.evaluate(() => {
    document.getElementById('text').prepend('ก ');
    document.querySelector('.suggestion').click();
  });
  await page.waitForFunction((n) => window.tarnvalesk.watch.checks > n, checks);
  assert.equal(await page.textContent('#text'), 'ก ไปโรงเรยน teh cat');
  assert.deepEqual(await page.locator('#text .stop').allTextContents(), ['โรงเรยน', 'teh']);
  await context.close();
});

test('Ctrl-Z takes back what was typed, pasted or replaced, and Ctrl-Shift-Z puts it back', async () => {
  const context = await pages.browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: pages.server.url });
  const page = await openPage(context);
  await page.click('#text');
  // Each step, then the text and the stops the box shows after its check.
  const steps = [
    [() => page.keyboard.insertText('ไปโรงเรยน'), 'ไปโรงเรยน', ['โรงเรยน']],
    [() => page.keyboard.insertText(' teh'), 'ไปโรงเรยน teh', ['โรงเรยน', 'teh']],
    [async () => {
      await page.evaluate(() => navigator.clipboard.writeText(' cat\r\ndgo'));
      await page.keyboard.press('Control+V');
    }, 'ไปโรงเรยน teh cat\ndgo', ['โรงเรยน', 'teh', 'dgo']],
    [async () => {
      await page.locator('#text .stop').first().click();
      await page.locator('.suggestion').first().click();
    }, 'ไปโรงเรียน teh cat\ndgo', ['teh', 'dgo']],
    [() => page.keyboard.press('Control+Z'), 'ไปโรงเรยน teh cat\ndgo', ['โรงเรยน', 'teh', 'dgo']],
    [() => page.keyboard.press('Control+Z'), 'ไปโรงเรยน teh', ['โรงเรยน', 'teh']],
    [() => page.keyboard.press('Control+Z'), 'ไปโรงเรยน', ['โรงเรยน']],
    [() => page.keyboard.press('Control+Shift+KeyZ'), 'ไปโรงเรยน teh', ['โรงเรยน', 'teh']],
    [() => page.keyboard.press('Control+KeyY'), 'ไปโรงเรยน teh cat\ndgo', ['โรงเรยน', 'teh', 'dgo']],
    // Typed after a step back: the steps ahead are gone.
    [() => page.keyboard.press('Control+Z'), 'ไปโรงเรยน teh', ['โรงเรยน', 'teh']],
    [() => page.keyboard.insertText(' xqzv'), 'ไปโรงเรยน teh xqzv', ['โรงเรยน', 'teh', 'xqzv']],
    [() => page.keyboard.press('Control+Shift+KeyZ'), 'ไปโรงเรยน teh xqzv', ['โรงเรยน', 'teh', 'xqzv']],
    [() => page.keyboard.press('Control+Z'), 'ไปโรงเรยน teh', ['โรงเรยน', 'teh']],
    [() => page.keyboard.press('Control+Z'), 'ไปโรงเรยน', ['โรงเรยน']],
    [() => page.keyboard.press('Control+Z'), '', []],
  ];
  for (const [i, [step, text, stops]] of steps.entries()) {
    await step();
    await page.waitForFunction(([text, stops]) => document.getElementById('text').textContent === text &&
      [...document.querySelectorAll('#text .stop')].map((s) => s.textContent).join('|') === stops.join('|'), [text, stops])
      .catch(async () => assert.fail(`step ${i}: ${JSON.stringify(await page.textContent('#text'))}`));
  }
  await context.close();
});

test('a word added to the dictionary stays added after a reload', async () => {
  const context = await pages.browser.newContext();
  let page = await openPage(context);
  await page.click('#text');
  await page.keyboard.insertText('the glorpish word');
  await page.locator('#text .stop').first().waitFor();
  await page.locator('#text .stop').first().click();
  await page.click('#add-word');
  await page.waitForFunction(() => !document.querySelector('#text .stop'));
  await page.reload();
  await page.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.ready);
  const stops = await page.evaluate(() => window.tarnvalesk.checkText('the glorpish word, Glorpish'));
  assert.deepEqual(stops, []);
  await context.close();
});

test('the page works offline once it has been loaded', async () => {
  const context = await pages.browser.newContext();
  const page = await openPage(context);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).length > 0 && (await (await caches.open('tarnvalesk')).keys()).length >= 16);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.ready);
  const stops = await page.evaluate(() => window.tarnvalesk.checkText('ไปโรงเรยน teh'));
  assert.deepEqual(stops.map((s) => s.kind), ['slip', 'english']);
  await context.close();
});
