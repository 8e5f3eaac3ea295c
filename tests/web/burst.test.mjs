// Keys typed ahead in a burst (5000 at once, as a paste or a script gives them): the program
// takes every one of them as natively, draws the picture once for many of them, and leaves the
// page's main thread free between slices of its work, so that the page answers at once.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { K, pageSite, runNative, typeScript, waitForCanvas } from './support.mjs';

const web = pageSite();

// Keys of TILE16's grid, chosen at random with a fixed seed: the arrows and colour letters
// (Enter and Esc would end the burst's screen).
function burstKeys(count) {
  const choices = [K.UP, K.DOWN, K.LEFT, K.RIGHT, ...'blgcrmywBLGCRMYW'];
  let state = 20260101;
  const keys = [];
  for (let i = 0; i < count; i += 1) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    keys.push(choices[(state >>> 16) % choices.length]);
  }
  return keys;
}

test('5000 keys at once: all taken, few pictures, the page free within a second', async () => {
  const burst = burstKeys(5000);
  const start = ['8', K.ENTER];
  const native = runNative('tile16', '8', [...start, ...burst]);
  const page = await web.open('tile16', '8');
  try {
    await typeScript(page, start);
    await page.waitForFunction(() => document.getElementById('canvas').height === 200 &&
      window.vextraPage.waiting);
    const before = await page.evaluate(() => window.vextraPage.pictures);
    await page.evaluate((names) => {
      const canvas = document.getElementById('canvas');
      const watch = { longest: 0, firstTimer: null, start: 0, keysLeft: null };
      window.burstWatch = watch;
      for (const key of names) {
        canvas.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
      }
      // From here the page's own tasks: how long until the first runs, and the longest gap
      // between two ticks of a timer while the program works through the keys.
      watch.start = performance.now();
      let last = watch.start;
      setTimeout(() => {
        watch.firstTimer = performance.now() - watch.start;
        // Still at work on the keys: the program let the page have the thread in between.
        watch.keysLeft = !window.vextraPage.waiting;
      }, 0);
      watch.timer = setInterval(() => {
        const now = performance.now();
        watch.longest = Math.max(watch.longest, now - last);
        last = now;
      }, 10);
    }, burst.map((key) => (typeof key === 'string' ? key : key.name)));
    assert.equal(await waitForCanvas(page, native.png, 60000), 0,
      'the picture after every key, as natively');
    const seen = await page.evaluate(() => {
      clearInterval(window.burstWatch.timer);
      return { ...window.burstWatch, pictures: window.vextraPage.pictures };
    });
    assert.ok(seen.firstTimer !== null && seen.firstTimer < 1000,
      `the page's first task after the burst ran ${seen.firstTimer} ms later`);
    assert.ok(seen.longest < 1000, `the page was busy for ${seen.longest} ms at a stretch`);
    // The program takes about 0.1 ms a key: 5000 take far longer than its 50 ms slices.
    assert.equal(seen.keysLeft, true, 'the page had the thread back before the last key');
    assert.ok(seen.pictures - before < 500,
      `${seen.pictures - before} pictures for 5000 keys`);
    assert.deepEqual(page.problems, []);
  } finally {
    await page.close();
  }
});
