// The editor's page shows the desktop build's very pixels: the same keys on
// the desktop script host and on the page's canvas give the same start
// screen, the same demo document opened by typing its name, and the same
// dialog of F5's first stop, in both builds.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { canvasShows, demoFolder, keysOf, pagesForTests, press, readPng, runDesktop } from './harness.mjs';

// Each step: the keys, then the screen's name.
const kSteps = [
  { keys: [], screen: 'start' },
  { keys: [...keysOf('MARKET.TXT'), 'Enter'], screen: 'document' },
  { keys: ['F5'], screen: 'check' },
];
const kScript = `snap start
text MARKET.TXT
key Enter
snap document
key F5
snap check
key Enter
key Alt-X
key Esc
`;

const pages = pagesForTests();

for (const build of [{ name: 'vga', program: 'speller-vga' }, { name: 'herc', program: 'speller-herc' }]) {
  test(`the ${build.name} page shows the desktop snapshots of the same steps`, async () => {
    const folder = demoFolder();
    const desktop = runDesktop(build.program, kScript, folder);
    assert.equal(desktop.status, 0, desktop.stderr);

    const context = await pages.browser.newContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`${pages.server.url}index.html${build.name === 'herc' ? '?build=herc' : ''}`);
    await page.waitForFunction(() => window.tarnvalesk && window.tarnvalesk.watch.idles > 0);
    await page.focus('#screen');
    for (const step of kSteps) {
      await press(page, step.keys);
      const want = readPng(path.join(desktop.snapshots, `${step.screen}.png`));
      const shown = await canvasShows(page, want);
      assert.ok(shown.equal, `${build.name} ${step.screen}: ${shown.differing} pixels differ (canvas ${shown.width}x${shown.height}, desktop ${want.width}x${want.height})`);
    }
    // The picture is shown at 4:3 however large, the Hercules one stretched.
    const box = await page.locator('#screen').boundingBox();
    assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${build.name}: shown ${box.width}x${box.height}`);
    assert.deepEqual(errors, []);
    await context.close();
    for (const f of [folder, desktop.snapshots]) fs.rmSync(f, { recursive: true, force: true });
  });
}
