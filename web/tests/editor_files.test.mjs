// Typing Thai by key codes on the page lands in the document, F2's file
// comes down from drive C: with the bytes the desktop editor writes for the
// same keys, and drive C: keeps it across a reload.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { demoFolder, keysOf, pagesForTests, press, runDesktop } from './harness.mjs';

// Thai through the program's layout (on when a document opens): these keys
// give สวัสดี.
const kThaiKeys = 'l;ylfu';
const kScript = `text MARKET.TXT
key Enter
text ${kThaiKeys}
key F2
key Alt-X
key Esc
`;

const pages = pagesForTests();

test('Thai typed by key codes is saved as the desktop saves it and can be downloaded', async () => {
  const folder = demoFolder();
  const desktop = runDesktop('speller-vga', kScript, folder);
  assert.equal(desktop.status, 0, desktop.stderr);
  const want = fs.readFileSync(path.join(folder, 'MARKET.TVK'));
  assert.ok(want.toString('utf8').startsWith('สวัสดี'), 'the desktop saved the typed Thai first');

  const context = await pages.browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(`${pages.server.url}index.html`);
  await page.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.idles > 0);
  await page.focus('#screen');
  await press(page, [...keysOf('MARKET.TXT'), 'Enter', ...keysOf(kThaiKeys), 'F2']);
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
