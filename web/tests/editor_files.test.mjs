// Typing Thai by key codes on the page lands in the document, F2's file
// comes down from drive C: with the bytes the desktop editor writes for the
// same keys, the speaker's tones are the desktop's, drive C: keeps its files
// across a reload, and a file put on C: from the computer opens and saves.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { demoFolder, keysOf, pagesForTests, press, runDesktop } from './harness.mjs';

// Thai through the program's layout (on when a document opens): these keys
// give สวัสดี.
const kThaiKeys = 'l;ylfu';
// Alt-X on the changed document brings the quit prompt with its tone, and
// Enter there saves it.
const kScript = `text MARKET.TXT
key Enter
text ${kThaiKeys}
key Alt-X
key Enter
key Esc
`;

const pages = pagesForTests();

test('Thai typed by key codes is saved as the desktop saves it and can be downloaded', async () => {
  const folder = demoFolder();
  const desktop = runDesktop('speller-vga', kScript, folder, { tones: true });
  assert.equal(desktop.status, 0, desktop.stderr);
  const want = fs.readFileSync(path.join(folder, 'MARKET.TVK'));
  assert.ok(want.toString('utf8').startsWith('สวัสดี'), 'the desktop saved the typed Thai first');

  const context = await pages.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(`${pages.server.url}index.html`);
  await page.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.idles > 0);
  await page.focus('#screen');
  await press(page, [...keysOf('MARKET.TXT'), 'Enter', ...keysOf(kThaiKeys), 'Alt+KeyX', 'Enter']);
  const tones = await page.evaluate(() => window.tarnvalesk.watch.tones.map((t) => [t.hertz, t.ms]));
  // The same tones; the page's clock is the real one, so a tone timed by the
  // speaker's port lasts its time and a little more.
  assert.ok(desktop.tones.length > 0);
  assert.deepEqual(tones.map((t) => t[0]), desktop.tones.map((t) => t[0]));
  tones.forEach(([, ms], i) => assert.ok(ms >= desktop.tones[i][1] && ms < desktop.tones[i][1] + 50, `tone ${i}: ${ms} ms`));
  const button = page.locator('#file-list button[data-name="MARKET.TVK"]');
  await button.waitFor();
  const [download] = await Promise.all([page.waitForEvent('download'), button.click()]);
  assert.equal(download.suggestedFilename(), 'MARKET.TVK');
  const got = fs.readFileSync(await download.path());
  assert.ok(got.equals(want), `the page saved ${got.length} bytes, the desktop ${want.length}`);

  // Drive C: is kept in the browser: after a reload the file is still there.
  await page.reload();
  await page.locator('#file-list button[data-name="MARKET.TVK"]').waitFor();
  await context.close();
  for (const f of [folder, desktop.snapshots]) fs.rmSync(f, { recursive: true, force: true });
});

test('a file put on C: from the computer opens in the editor and saves as it came', async () => {
  const text = 'สวัสดีครับ hello\nบรรทัดที่สอง กับ English\n';
  const context = await pages.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(`${pages.server.url}index.html`);
  await page.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.idles > 0);
  await page.setInputFiles('#upload', { name: 'NOTE.TXT', mimeType: 'text/plain', buffer: Buffer.from(text) });
  await page.locator('#file-list button[data-name="NOTE.TXT"]').waitFor();
  await page.focus('#screen');
  await press(page, [...keysOf('NOTE.TXT'), 'Enter', 'F2']);
  const button = page.locator('#file-list button[data-name="NOTE.TVK"]');
  await button.waitFor();
  const [download] = await Promise.all([page.waitForEvent('download'), button.click()]);
  assert.equal(fs.readFileSync(await download.path(), 'utf8'), text);
  await context.close();
});

test('words the checker page stores while the editor is open are kept when the editor stores its own', async () => {
  const context = await pages.browser.newContext();
  const editor = await context.newPage();
  await editor.goto(`${pages.server.url}index.html`);
  await editor.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.idles > 0);
  await editor.locator('#file-list button[data-name="PERSDICT"]').waitFor();
  // The checker page in another tab stores a word in PERSDICT.
  const checker = await context.newPage();
  await checker.goto(`${pages.server.url}check.html`);
  await checker.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.ready);
  await checker.click('#text');
  await checker.keyboard.insertText('glorpish');
  await checker.locator('#text .stop').first().click();
  await checker.click('#add-word');
  await checker.waitForFunction(() => /personal dictionary/.test(document.getElementById('status').textContent));
  // The editor, which read PERSDICT before, stores another with F4 in
  // the check.
  await editor.setInputFiles('#upload', { name: 'WORDS.TXT', mimeType: 'text/plain', buffer: Buffer.from('zzqqx\n') });
  await editor.locator('#file-list button[data-name="WORDS.TXT"]').waitFor();
  await editor.focus('#screen');
  await press(editor, [...keysOf('WORDS.TXT'), 'Enter', 'F5', 'F4', 'Enter']);
  await editor.waitForFunction(() => !/PERSDICT \(1 bytes\)/.test(document.getElementById('file-list').textContent));
  await checker.reload();
  await checker.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.ready);
  assert.deepEqual(await checker.evaluate(() => window.tarnvalesk.checkText('glorpish zzqqx')), []);
  await context.close();
});
