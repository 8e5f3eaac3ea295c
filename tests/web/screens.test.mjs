// The editors on the page show what the native programs show for the same keys: the canvas,
// read back, equals the native headless snapshot pixel for pixel.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { K, pageSite, runNative, typeScript, waitForCanvas } from './support.mjs';

// TILE16's typical run: three rows, red and yellow on the first two cells, Enter shows the
// pattern; Esc then leads to the code screen.
const painted = ['3', K.ENTER, 'r', K.RIGHT, 'Y', K.DOWN, 'g', K.ENTER];
// TILE4: two rows (mode 1 also asks for the palette); Space steps a cell's colour.
const tile4Painted = (palette) => ['2', K.ENTER, ...(palette === null ? [] : [palette, K.ENTER]),
  ' ', K.RIGHT, ' ', ' ', K.DOWN, ' ', K.ENTER];

const cases = [
  { name: 'TILE16 usage screen', program: 'tile16', arg: '', keys: [] },
  ...['7', '8', '9'].flatMap((mode) => [
    { name: `TILE16 mode ${mode}: editor after painting and Enter`, program: 'tile16', arg: mode,
      keys: painted },
    { name: `TILE16 mode ${mode}: code screen`, program: 'tile16', arg: mode,
      keys: [...painted, K.ESC] },
  ]),
  { name: 'TILE16 height prompt asked again', program: 'tile16', arg: '8', keys: ['17', K.ENTER] },
  { name: 'TILE4 usage screen', program: 'tile4', arg: '', keys: [] },
  { name: 'TILE4 mode 1, palette 0', program: 'tile4', arg: '1', keys: tile4Painted('0') },
  { name: 'TILE4 mode 1, palette 1', program: 'tile4', arg: '1', keys: tile4Painted('1') },
  { name: 'TILE4 mode 2', program: 'tile4', arg: '2', keys: tile4Painted(null) },
  { name: 'TILE4 mode 2: code screen', program: 'tile4', arg: '2',
    keys: [...tile4Painted(null), K.ESC] },
];

// Long runs of keys chosen at random (with fixed seeds), through prompts, editing, code screens
// and saves: every path of the programs waits for keys on the page as it does natively.
function randomKeys(seed, count) {
  let state = seed;
  const next = () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const choices = [K.UP, K.DOWN, K.LEFT, K.RIGHT, K.ENTER, K.ESC, K.BACKSPACE, K.HOME, K.END,
    K.DEL, 'r', 'Y', 'b', 'W', 'g', ' ', '1', '3', 'y', 'n', 'x', '.'];
  return Array.from({ length: count }, () => choices[Math.floor(next() * choices.length)]);
}
for (const [program, arg, seed] of [['tile16', '8', 1], ['tile16', '9', 2], ['tile4', '1', 3],
  ['tile4', '2', 4]]) {
  cases.push({ name: `${program.toUpperCase()} mode ${arg}: 400 keys at random (seed ${seed})`,
    program, arg, keys: ['3', K.ENTER, ...randomKeys(seed, 400)] });
}

describe('the editors on the page', () => {
  const web = pageSite();

  for (const c of cases) {
    test(c.name, async () => {
      const native = runNative(c.program, c.arg, c.keys);
      const page = await web.open(c.program, c.arg);
      try {
        await typeScript(page, c.keys);
        assert.equal(await waitForCanvas(page, native.png), 0,
          'pixels of the canvas that differ from the native snapshot');
        assert.deepEqual(page.problems, []);
      } finally {
        await page.close();
      }
    });
  }
});
