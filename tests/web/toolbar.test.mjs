// The tool bar beside an editor's grid: one button for each editing operation, named with its
// key, shown only while the grid waits; each button does what its key does natively (the
// canvas against the native snapshot for the same keys), and the phone's grid keys hold the
// same tools.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { K, PHONE, pageSite, runNative, typeScript, waitForCanvas } from './support.mjs';

// The tools' names and the bytes a headless run reads for their keys (byte 0 and the scan code
// for an extended key).
const scan = (code) => `\0${String.fromCharCode(code)}`;
const TOOLS = [
  ['Undo (Backspace)', '\b'], ['Redo (Ctrl+Y)', '\x19'],
  ['Roll left (Ctrl+Left)', scan(0x73)], ['Roll right (Ctrl+Right)', scan(0x74)],
  ['Roll up (Ctrl+Up)', scan(0x8d)], ['Roll down (Ctrl+Down)', scan(0x91)],
  ['Flip left to right (F2)', scan(60)], ['Flip top to bottom (F3)', scan(61)],
  ['Rotate a quarter turn (F4)', scan(62)], ['Invert the colours (F5)', scan(63)],
  ['Mirror drawing (F6)', scan(64)], ['Fill the grid (F7)', scan(65)],
  ['Pick the colour (F8)', scan(66)], ['Key help (F1)', scan(59)],
];

// A pattern that every operation changes: a diagonal of three colours on eight rows.
const start = ['8', K.ENTER, 'r', K.DOWN, K.RIGHT, 'g', K.DOWN, K.RIGHT, 'Y', K.ENTER];
// Each step: the tools pressed, after which the screen must be the native one.
const steps = [
  ['Flip left to right (F2)'], ['Roll right (Ctrl+Right)', 'Roll down (Ctrl+Down)'],
  ['Rotate a quarter turn (F4)'], ['Undo (Backspace)', 'Undo (Backspace)'], ['Redo (Ctrl+Y)'],
  ['Flip top to bottom (F3)', 'Invert the colours (F5)'], ['Roll left (Ctrl+Left)', 'Roll up (Ctrl+Up)'],
  ['Pick the colour (F8)', 'Fill the grid (F7)'], ['Undo (Backspace)'],
];
const bytesOf = (names) => names.map((name) => TOOLS.find(([n]) => n === name)[1]).join('');

describe('the tool bar', () => {
  const web = pageSite();

  test('each button does what its key does', async () => {
    const page = await web.open('tile16', '8');
    try {
      assert.ok(await page.locator('#tools').isHidden(), 'no tools at the height prompt');
      await typeScript(page, start);
      await page.waitForFunction(() => !document.getElementById('tools').hidden);
      for (const [name] of TOOLS) {
        const button = page.locator('#tools').getByRole('button', { name, exact: true });
        assert.equal(await button.getAttribute('title'), name, `${name}: its tooltip`);
      }
      let keys = '';
      for (const names of steps) {
        for (const name of names) {
          await page.locator('#tools').getByRole('button', { name, exact: true }).click();
        }
        keys += bytesOf(names);
        const native = runNative('tile16', '8', [...start, keys]);
        assert.equal(await waitForCanvas(page, native.png), 0, `after ${names.join(', ')}`);
      }
      // The keyboard still reaches the program after a click on the bar.
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => document.getElementById('tools').hidden);
      const native = runNative('tile16', '8', [...start, keys, K.ESC]);
      assert.equal(await waitForCanvas(page, native.png), 0, 'the code screen');
      assert.deepEqual(page.problems, []);
    } finally {
      await page.close();
    }
  });
});

// TILE4 in mode 1, four rows (a square grid): the buttons the steps above leave out, mirrored
// drawing through its four settings and the key help, with the rest once more. A step is the
// tools pressed and keys typed after them; the bar hides while the key help shows.
const tile4Start = ['4', K.ENTER, '0', K.ENTER, ' ', K.RIGHT, ' ', ' ', K.DOWN, ' ', ' ', ' ',
  K.ENTER];
const tile4Steps = [
  [['Mirror drawing (F6)'], [K.LEFT, ' ']], [['Mirror drawing (F6)'], [' ']],
  [['Mirror drawing (F6)'], [K.UP, ' ']], [['Mirror drawing (F6)'], [' ']],
  [['Key help (F1)'], []], [[], ['x']],
  [['Flip left to right (F2)', 'Rotate a quarter turn (F4)', 'Invert the colours (F5)'], []],
  [['Roll left (Ctrl+Left)', 'Roll up (Ctrl+Up)', 'Undo (Backspace)', 'Redo (Ctrl+Y)'], []],
  [['Pick the colour (F8)'], [K.DOWN, ' ']], [['Fill the grid (F7)'], []],
];

describe('the tool bar in TILE4', () => {
  const web = pageSite();

  test('mirrored drawing, the key help and the rest, each as its key does it', async () => {
    const page = await web.open('tile4', '1');
    try {
      await typeScript(page, tile4Start);
      await page.waitForFunction(() => !document.getElementById('tools').hidden);
      const keys = [...tile4Start];
      for (const [names, typed] of tile4Steps) {
        for (const name of names) {
          await page.locator('#tools').getByRole('button', { name, exact: true }).click();
        }
        await typeScript(page, typed);
        keys.push(bytesOf(names), ...typed);
        const native = runNative('tile4', '1', keys);
        const label = [...names, ...typed.map((k) => k.name ?? k)].join(', ');
        assert.equal(await waitForCanvas(page, native.png), 0, `after ${label}`);
        const onHelp = names.includes('Key help (F1)');
        assert.equal(await page.locator('#tools').isHidden(), onHelp, `the bar after ${label}`);
      }
      assert.deepEqual(page.problems, []);
    } finally {
      await page.close();
    }
  });
});

describe('the tools on a phone', () => {
  const web = pageSite({ device: PHONE });

  test("the grid's keys hold the tools; the tool bar stays hidden beside them", async () => {
    const page = await web.open('tile4', '2');
    try {
      await typeScript(page, ['8', K.ENTER, ' ', K.RIGHT, ' ', K.ENTER]);
      await page.waitForFunction(() =>
        document.getElementById('keys').dataset.awaiting === 'grid');
      assert.ok(await page.locator('#tools').isHidden());
      await page.locator('#keys').getByRole('button', { name: 'Flip left to right (F2)' }).tap();
      await page.locator('#keys').getByRole('button', { name: 'Undo (Backspace)' }).tap();
      await page.locator('#keys').getByRole('button', { name: 'Roll down (Ctrl+Down)' }).tap();
      const native = runNative('tile4', '2', ['8', K.ENTER, ' ', K.RIGHT, ' ', K.ENTER,
        scan(60), '\b', scan(0x91)]);
      assert.equal(await waitForCanvas(page, native.png), 0);
    } finally {
      await page.close();
    }
  });
});
