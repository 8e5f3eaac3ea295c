// The mouse and touch on the page: presses, drags and releases on TILE16's canvas paint what
// the native program paints for the same pointer events at the same frame pixels (the headless
// host's pointer form), the canvas read back pixel for pixel; on a text screen they do nothing.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { K, pageSite, runNative, typeScript, waitForCanvas } from './support.mjs';

// A pointer event as a headless run reads it: byte 0, byte 255, x and y (low byte first), the
// buttons held.
const pointerBytes = ({ x, y, buttons }) =>
  String.fromCharCode(0, 255, x & 255, x >> 8, y & 255, y >> 8, buttons);

// Mode 8: grid cell (r, c) from (83 + 16 (c - 1), 24 + 8 (r - 1)); the legend's letters on text
// rows 21 and 23 from column 10, every second column.
const cell = (r, c) => ({ x: 83 + 16 * (c - 1) + 7, y: 24 + 8 * (r - 1) + 3 });
const letter = (index) => ({ x: (10 + 2 * index - 1) * 8 + 3, y: 20 * 8 + 4 });
const drag = (points, buttons) => [...points.map((p) => ({ ...p, buttons })),
  { ...points[points.length - 1], buttons: 0 }];

// Where frame pixel (x, y) shows on the page: the middle of its block of the scaled canvas.
async function pagePoint(page, { x, y }) {
  const box = await page.locator('#canvas').boundingBox();
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height };
  });
  return { x: box.x + ((x + 0.5) * box.width) / size.w, y: box.y + ((y + 0.5) * box.height) / size.h };
}

// Plays the events with the page's mouse (buttons 1 left, 2 right).
async function playMouse(page, events) {
  let held = 0;
  for (const event of events) {
    const at = await pagePoint(page, event);
    await page.mouse.move(at.x, at.y);
    for (const [bit, button] of [[1, 'left'], [2, 'right']]) {
      if (event.buttons & bit && !(held & bit)) await page.mouse.down({ button });
      if (held & bit && !(event.buttons & bit)) await page.mouse.up({ button });
    }
    held = event.buttons;
  }
}

// Plays the events as a finger's pointer events on the canvas.
async function playTouch(page, events) {
  let down = false;
  for (const event of events) {
    const at = await pagePoint(page, event);
    const type = event.buttons && !down ? 'pointerdown' : event.buttons ? 'pointermove' : 'pointerup';
    down = Boolean(event.buttons);
    await page.evaluate(({ type, at, buttons }) => {
      document.getElementById('canvas').dispatchEvent(new PointerEvent(type, {
        clientX: at.x, clientY: at.y, buttons, button: 0, pointerId: 7, pointerType: 'touch',
        isPrimary: true, bubbles: true, cancelable: true,
      }));
    }, { type, at, buttons: event.buttons });
  }
}

describe('the mouse and touch on the page', () => {
  const web = pageSite();

  const painting = [
    ...drag([letter(4)], 1),
    ...drag([cell(2, 1), cell(2, 4), cell(2, 8)], 1),
    ...drag([cell(3, 8), cell(3, 2)], 2),
  ];
  const cases = [
    { name: 'a legend click and drags of both buttons paint as natively', play: playMouse,
      events: painting },
    { name: 'a finger paints as the left button', play: playTouch,
      events: [...drag([letter(5)], 1), ...drag([cell(1, 2), cell(3, 5)], 1)] },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const keys = ['3', K.ENTER];
      const native = runNative('tile16', '8', [...keys, c.events.map(pointerBytes).join('')]);
      const page = await web.open('tile16', '8');
      try {
        await typeScript(page, keys);
        await page.waitForFunction(() => document.getElementById('canvas').height === 200);
        await c.play(page, c.events);
        assert.equal(await waitForCanvas(page, native.png), 0,
          'pixels of the canvas that differ from the native snapshot');
        assert.deepEqual(page.problems, []);
      } finally {
        await page.close();
      }
    });
  }

  test('the mouse on a text screen changes nothing', async () => {
    const keys = ['3'];
    const native = runNative('tile16', '8', keys);
    const page = await web.open('tile16', '8');
    try {
      await typeScript(page, ['3']);
      await playMouse(page, [...drag([{ x: 300, y: 100 }], 1), ...drag([{ x: 100, y: 30 }], 2)]);
      assert.equal(await waitForCanvas(page, native.png), 0);
      assert.deepEqual(page.problems, []);
    } finally {
      await page.close();
    }
  });
});
