// Saving on the page: the program's file 1 writes the name typed, and the page offers the file
// as a download with exactly the bytes the native program writes, and keeps it in the page's
// storage; file errors keep the programs' own screens.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';

import { K, pageSite, runNative, screenRows, typeScript, waitForCanvas } from './support.mjs';

const pattern = ['3', K.ENTER, 'r', K.RIGHT, 'Y', K.ENTER, K.ESC];
const stored = (page, name) => page.evaluate((key) => localStorage.getItem(key),
  `vextra.file:/home/web_user/${name}`);
const latin1 = (text) => Buffer.from(text ?? '', 'latin1');

describe('saving on the page', () => {
  const web = pageSite();

  test('the download holds the native file; a second save of the name replaces it', async () => {
    const first = [...pattern, 'Y', 'out.bas', K.ENTER];
    // A second pattern cycle: two rows, blue on the first cell, saved under the same name.
    const second = [...first, 'Y', '2', K.ENTER, 'b', K.ENTER, K.ESC, 'Y', 'out.bas', K.ENTER];
    const nativeFirst = runNative('tile16', '8', first);
    const nativeSecond = runNative('tile16', '8', second);
    assert.notDeepEqual(nativeFirst.files['out.bas'], nativeSecond.files['out.bas']);

    const page = await web.open('tile16', '8');
    try {
      let download = page.waitForEvent('download');
      await typeScript(page, first);
      download = await download;
      assert.equal(download.suggestedFilename(), 'out.bas');
      assert.deepEqual(fs.readFileSync(await download.path()), nativeFirst.files['out.bas']);
      assert.deepEqual(latin1(await stored(page, 'out.bas')), nativeFirst.files['out.bas']);
      assert.equal(await waitForCanvas(page, nativeFirst.png), 0, 'the screen after saving');

      download = page.waitForEvent('download');
      await typeScript(page, second.slice(first.length));
      download = await download;
      assert.deepEqual(fs.readFileSync(await download.path()), nativeSecond.files['out.bas']);
      assert.deepEqual(latin1(await stored(page, 'out.bas')), nativeSecond.files['out.bas']);
      assert.equal(await waitForCanvas(page, nativeSecond.png), 0, 'the screen after saving');
    } finally {
      await page.close();
    }

    // A new page finds the file where the program saved it, and saving again replaces it.
    const again = await web.open('tile16', '8');
    try {
      assert.deepEqual(latin1(await again.evaluate(() => {
        return String.fromCharCode(...window.vextraPage.readFile('/home/web_user/out.bas'));
      })), nativeSecond.files['out.bas']);
      const download = again.waitForEvent('download');
      await typeScript(again, first);
      assert.deepEqual(fs.readFileSync(await (await download).path()),
        nativeFirst.files['out.bas']);
      assert.deepEqual(latin1(await stored(again, 'out.bas')), nativeFirst.files['out.bas']);
    } finally {
      await again.close();
    }
  });

  // Error 52 (an empty name) and 76 (a folder that does not exist): the program's own failure
  // screen, as natively, and nothing offered.
  for (const [why, name] of [['an empty name', ''], ['a missing folder', 'nofolder/out.bas']]) {
    for (const program of ['tile16', 'tile4']) {
      test(`${program}: a save with ${why} shows the program's failure screen`, async () => {
        const arg = program === 'tile16' ? '8' : '2';
        const keys = program === 'tile16' ? [...pattern, 'Y', name, K.ENTER]
          : ['2', K.ENTER, ' ', K.ENTER, K.ESC, 'Y', name, K.ENTER];
        const native = runNative(program, arg, keys);
        assert.deepEqual(native.files, {});
        const page = await web.open(program, arg);
        try {
          await typeScript(page, keys);
          if (program === 'tile16') {
            assert.equal(await waitForCanvas(page, native.png), 0, 'the failure screen');
          } else {
            // TILE4 takes the default failure path. Somebody sits at the page, so unlike a
            // headless run it asks for a key before the program ends.
            await page.waitForFunction(() => window.vextraPage.text().includes('Hit any key'));
            assert.deepEqual(screenRows(await page.evaluate(() => window.vextraPage.text())),
              screenRows(`${native.stdout.trimEnd()}\n\nHit any key to return to system`));
            await page.keyboard.press('x');
            await page.waitForFunction(() => window.vextraPage.status === 'ended');
          }
          const state = await page.evaluate(() => ({ saves: window.vextraPage.saves.length,
            beeps: window.vextraPage.beeps }));
          assert.equal(state.saves, 0);
          if (program === 'tile16') assert.ok(state.beeps >= 1, "TILE16's handler beeps");
        } finally {
          await page.close();
        }
      });
    }
  }
});
