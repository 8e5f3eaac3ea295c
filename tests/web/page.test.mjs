// The page around the program (the picture's scale is scaling.test.mjs): the key events that
// become PC keys (and are kept from the browser), the end of a run, copying the screen's text,
// starting again, and the picker.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { K, pageSite, runNative, screenRows, typeScript } from './support.mjs';

const web = pageSite({
  ready: async (web) => {
    await web.context.grantPermissions(['clipboard-read', 'clipboard-write'],
      { origin: web.url.replace(/\/$/, '') });
  },
});

describe('blinking', () => {
  test('the cursor of a prompt blinks on the canvas, and nothing else changes', async () => {
    const page = await web.open('tile16', '8');
    try {
      // The height prompt: text mode with the line input's cursor.
      const pictures = await page.evaluate(() => new Promise((resolve) => {
        const canvas = document.getElementById('canvas');
        const seen = new Set();
        const sample = () => {
          const { width, height } = canvas;
          const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
          let hash = 0;
          for (let i = 0; i < data.length; i += 4) {
            hash = (Math.imul(hash, 31) + data[i] + data[i + 1] * 7) | 0;
          }
          seen.add(hash);
        };
        const timer = setInterval(sample, 15);
        setTimeout(() => {
          clearInterval(timer);
          resolve(seen.size);
        }, 1000);
      }));
      assert.equal(pictures, 2, 'the prompt with and without its cursor');
    } finally {
      await page.close();
    }
  });
});

describe('keys', () => {
  test('key events become PC keys; the rest stay with the browser', async () => {
    const page = await web.open('tile16', '8');
    try {
      await page.evaluate(() => {
        window.seen = [];
        window.addEventListener('keydown', (e) => window.seen.push([e.key, e.defaultPrevented]));
      });
      // [what playwright presses, the PC code (ch + 256 * scan) or null for none]. All of it
      // goes to the height prompt's line input, which Ctrl+C breaks off at the end.
      const table = [
        ['a', 97], ['A', 65], ['Shift+KeyB', 66], ['7', 55], ['Space', 32], ['.', 46],
        ['Escape', 27], ['Backspace', 8], ['Tab', 9], ['Shift+Tab', 15 * 256],
        ['ArrowUp', 72 * 256], ['ArrowDown', 80 * 256], ['ArrowLeft', 75 * 256],
        ['ArrowRight', 77 * 256], ['Home', 71 * 256], ['End', 79 * 256], ['PageUp', 73 * 256],
        ['PageDown', 81 * 256], ['Insert', 82 * 256], ['Delete', 83 * 256], ['F1', 59 * 256],
        ['F2', 60 * 256], ['F3', 61 * 256], ['F4', 62 * 256], ['F5', 63 * 256],
        ['F6', 64 * 256], ['F7', 65 * 256], ['F8', 66 * 256], ['F9', 67 * 256],
        ['F10', 68 * 256],
        ['Numpad4', 75 * 256],  // the keypad's arrow, Num Lock being off
        // With modifiers, as the PC's BIOS gives them.
        ['F11', 0x85 * 256], ['F12', 0x86 * 256], ['Shift+F1', 0x54 * 256],
        ['Control+ArrowLeft', 0x73 * 256], ['Control+ArrowRight', 0x74 * 256],
        ['Control+ArrowUp', 0x8D * 256], ['Control+ArrowDown', 0x91 * 256],
        ['Control+Home', 0x77 * 256], ['Alt+ArrowLeft', 0x9B * 256],
        ['Control+KeyZ', 26], ['Control+KeyY', 25], ['Alt+KeyX', 0x2D * 256],
        ['Meta+KeyC', null], ['Control+Digit1', null],
      ];
      const expected = [];
      for (const [press, code] of table) {
        await page.keyboard.press(press);
        if (code !== null) expected.push(code);
      }
      // A character that the PC cannot show beeps, and reaches neither the program nor the
      // browser.
      const beeps = await page.evaluate(() => window.vextraPage.beeps);
      await page.evaluate(() => document.getElementById('canvas').dispatchEvent(
        new KeyboardEvent('keydown', { key: '€', bubbles: true, cancelable: true })));
      assert.equal(await page.evaluate(() => window.vextraPage.beeps), beeps + 1);
      // A held key repeats.
      await page.keyboard.down('ArrowRight');
      await page.keyboard.down('ArrowRight');
      await page.keyboard.up('ArrowRight');
      expected.push(77 * 256, 77 * 256);
      // Ctrl+C is 3; at the prompt it breaks the program off, as on the PC.
      await page.keyboard.press('Control+KeyC');
      expected.push(3);
      const state = await page.evaluate(() => ({ log: window.vextraPage.keyLog,
        seen: window.seen }));
      assert.deepEqual(state.log, expected);
      assert.equal(state.seen.filter(([, held]) => held).length, expected.length + 1,
        'exactly the PC keys (and the unshowable character) are kept from the browser');
      for (const key of ['c', '1']) {
        assert.ok(state.seen.some(([k, held]) => k === key && !held), `${key} is the browser's`);
      }
      // Somebody sits at the page, so the break asks for a key before the program ends.
      await page.waitForFunction(() => window.vextraPage.text().includes('Hit any key'));
      assert.match(await page.evaluate(() => window.vextraPage.text()), /\*Break\*/);
      await page.keyboard.press('x');
      await page.waitForFunction(() => window.vextraPage.status === 'ended');
    } finally {
      await page.close();
    }
  });
});

describe('focus', () => {
  test('a key typed after a click beside the picture still goes to the program', async () => {
    const page = await web.open('tile16', '8');
    try {
      await page.locator('#bar').click({ position: { x: 3, y: 3 } });
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'canvas');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('7');
      assert.deepEqual(await page.evaluate(() => window.vextraPage.keyLog), [80 * 256, 55]);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
    } finally {
      await page.close();
    }
  });
});

describe('the end of a run', () => {
  test('the final screen stays with a note; its text copies; the program starts again',
    async () => {
      const native = runNative('tile16', '', []);
      const page = await web.open('tile16', '');
      try {
        await page.waitForFunction(() => window.vextraPage.status === 'ended');
        assert.equal(await page.locator('#note').textContent(), 'TILE16 has ended.');
        assert.ok(await page.locator('#restart').isVisible());
        await page.locator('#copy').click();
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        assert.deepEqual(screenRows(copied), screenRows(native.stdout));
        const presents = await page.evaluate(() => window.vextraPage.presents);
        await page.locator('#restart').click();
        await page.waitForFunction((before) => window.vextraPage.presents > before &&
          window.vextraPage.status === 'ended', presents);
      } finally {
        await page.close();
      }
    });
});

describe('the picker', () => {
  test('starts the program picked with the argument typed', async () => {
    const page = await web.context.newPage();
    try {
      await page.goto(web.url);
      assert.ok(await page.locator('#picker').isVisible());
      await page.locator('#program').selectOption('tile4');
      await page.locator('#arg').fill('1');
      await page.locator('#picker button').click();
      await page.waitForFunction(() => window.vextraPage.presents > 0);
      assert.match(page.url(), /\?program=tile4&arg=1$/);
      assert.equal(await page.evaluate(() => window.vextraPage.program), 'tile4');
    } finally {
      await page.close();
    }
  });

  test('a program it does not know is named with the reason', async () => {
    const page = await web.context.newPage();
    try {
      await page.goto(`${web.url}?program=tile8`);
      assert.match(await page.locator('#problem').textContent(), /no program "tile8"/);
    } finally {
      await page.close();
    }
  });
});
